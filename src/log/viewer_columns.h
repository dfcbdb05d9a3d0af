// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class LogModel;
class QTableView;
class QWidget;

// The widths of the log viewer's columns: each as wide as its title and the texts of the rows in
// view, the last one filling the rest; an open window grows to show them all.
class ViewerColumns : public QObject {
    Q_OBJECT
public:
    // Follows the list's scrolling, its viewport's size and the model's resets from now on.
    ViewerColumns(QTableView* list, const LogModel& model, QWidget* window);

    // Measures the rows in view; `mayShrink`: afresh, else columns only widen.
    void sizeColumns(bool mayShrink);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fillLastColumn();
    void growWindow();

    QTableView* const m_list;
    const LogModel& m_model;
    QWidget* const m_window;
    int m_lastColumnNeeds = 0; // the width the texts in view of the last column need
};
