// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Verbindung" section: the running or last connection, and the statistics of the log.

#include <QString>
#include <QWidget>

class QLabel;
class QTabWidget;

class ConnectionSection : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionSection(QWidget* parent = nullptr);

    // The log the statistics are worked out from.
    void setLogPath(const QString& logPath) { m_logPath = logPath; }

    QTabWidget* TabStrip1() const { return m_tabs; }
    QLabel* lblCurrent(int index) const { return m_current[index]; }
    QLabel* lblMonatr(int index) const { return m_statistics[index]; }

private:
    QWidget* makeConnectionPage();
    QWidget* makeStatisticsPage();
    void showStatistics();

    QString m_logPath;

    QTabWidget* m_tabs;
    QLabel* m_current[7];
    QLabel* m_statistics[5];
};
