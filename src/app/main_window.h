#pragma once

#include "common/app_paths.h"

#include <QMainWindow>

// Form1: the main window.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(const AppPaths& paths, QWidget* parent = nullptr);

private:
    AppPaths m_paths;
};
