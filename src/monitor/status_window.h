// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmStatus: the small window without title bar that floats above all others while a connection
// is metered and shows its duration and cost, and with the option "StatusVolumen" on, in a third
// line, the data volume received and sent together. It is as large as its texts need (at least 1890
// x 540 twips) and has a one-pixel frame. It can be dragged with any mouse button (by the window
// system where it offers that, as Wayland does), docks to the lower right corner on a double
// click, and remembers its position.

#include "common/settings_store.h"
#include "monitor/connection_model.h"

#include <QTimer>
#include <QWidget>

class QLabel;

// frmStatus: the status window, the running connection's duration and cost above all windows.
class frmStatus : public QWidget {
    Q_OBJECT
public:
    // `positionApplication` is the settings application name of the position: the program's
    // directory.
    frmStatus(const ConnectionModel& connection, const SettingsStore& store,
              QString positionApplication, QWidget* parent = nullptr);

    // Where a double click puts the window: at the right edge of the available screen, 420 twips
    // above its bottom.
    QPoint dockPosition() const;
    // A warning colour while a limit's warning threshold is reached; the text says which.
    void setBudgetWarning(bool warning, const QString& text = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void refresh();
    void restorePosition();

    const ConnectionModel& m_connection;
    const SettingsStore& m_store;
    QString m_positionApplication;
    QLabel* m_duration;
    QLabel* m_cost;
    QLabel* m_volume = nullptr; // with the option on
    // The data part of the cost, seen while the connection's tariff prices data.
    QLabel* m_dataCaption = nullptr;
    QLabel* m_data = nullptr;
    QTimer m_refresh;
    bool m_dragging = false;
    bool m_systemMoveTried = false; // in this drag
    QPoint m_grab;                  // where the mouse took hold, relative to the window
    bool m_budgetWarning = false;
};
