// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QDate;
class QLabel;
enum class DayType;

// The main window's status bar ("StatusBar1"): the date and the kind of day, or a note in their
// place for a while.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent);

    void showDay(QDate date, DayType type);
    // A short text, the whole one as its tool tip; 0 ms: until replaced.
    void showNote(const QString& summary, const QString& detail, int ms = 0);

private:
    QLabel* m_date = nullptr;    // Panel1
    QLabel* m_dayKind = nullptr; // Panel2
};
