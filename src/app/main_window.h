#pragma once

#include "common/app_paths.h"
#include "dialup/ras_control.h"

#include <QMainWindow>

#include <memory>

// Form1: the main window.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // Takes the dial-up service that every window uses.
    Form1(const AppPaths& paths, std::unique_ptr<RASControl> dialUp, QWidget* parent = nullptr);
    ~Form1() override;

    RASControl& RASControl1() const { return *m_dialUp; }

private:
    AppPaths m_paths;
    std::unique_ptr<RASControl> m_dialUp;
};
