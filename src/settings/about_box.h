// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QUrl;

// frmAbout: the about box with the program's name, version and the maker's contact links.
class frmAbout : public QDialog {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit frmAbout(QWidget* parent = nullptr);

    // Who opens the e-mail and web links; QDesktopServices::openUrl unless a test puts its own
    // here. An empty function brings the default back.
    static void setUrlOpener(UrlOpener opener);
};
