// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The user's style (the desktop's, or one chosen with -style or QT_STYLE_OVERRIDE), with the
// chevrons of an overflowing menu bar or tool bar drawn instead of loaded. The styles load those
// from PNG files, and the first image read by file name makes Qt load every image format plugin
// on the system to ask whether it would rather read PNG itself: at every start, as the menu bar
// asks for its chevron when it is created, though the fixed-size window never overflows.
class AppStyle final : public QProxyStyle {
public:
    AppStyle() = default; // QProxyStyle then creates the style Qt would have chosen

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// The name of the style under `style`, a proxy or not: "fusion", "windows"…
QString styleName(const QStyle* style);
