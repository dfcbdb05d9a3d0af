#pragma once

#include <QDialog>

class SettingsStore;

// Form2: the configuration wizard of the first start. For now it only explains and lets the user
// go on with the standard values; finishing stores "Start" = "1".
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(const SettingsStore& store, QWidget* parent = nullptr);
};
