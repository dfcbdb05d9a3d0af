// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grey bar on the left of the main window: one picture button per section with the section's
// name below it, under a disabled "Meine Daten" button. The open section's name is light green.

#include "app/sections.h"

#include <QFrame>

class QLabel;
class QToolButton;

class SectionBar : public QFrame {
    Q_OBJECT
public:
    explicit SectionBar(QWidget* parent = nullptr);

    void setOpenSection(Section section);
    QToolButton* picture(Section section) const { return m_pictures[int(section)]; }
    QLabel* nameLabel(Section section) const { return m_names[int(section)]; }

    static QColor openColor();   // light green
    static QColor closedColor(); // white

signals:
    void sectionClicked(Section section);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_pictures[3];
    QLabel* m_names[3];
    int m_ringed = -1; // the section whose picture has the keyboard's focus, ringed; -1: none
};
