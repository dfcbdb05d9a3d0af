// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_context.h"
#include "app/section_sizes.h"
#include "app/sections.h"

#include <QStackedWidget>

#include <optional>

class ConnectionSection;
class LoadedLog;
class ProtocolSection;
class SettingsSection;

// The main window's sections, one shown at a time, in the order of `Section`. With the sizes a
// start kept, the log's and the settings' sections stand in by that size until first opened.
class SectionHost : public QStackedWidget {
    Q_OBJECT
public:
    // `loadedLog`: what the log's section reads (the viewer's user list reads it too).
    SectionHost(AppContext& context, LoadedLog& loadedLog, QWidget* parent);

    ConnectionSection* connection() const { return m_connection; }
    // Each builds its section when first asked.
    ProtocolSection* protocolSection();
    SettingsSection* settingsSection();
    // Whether a former start kept the sizes for these conditions, so that hidden sections wait.
    bool sizesKept() const { return m_keptSizes.has_value(); }

    // Fills the settings' section with the options, if it is built.
    void loadSettings();
    // The window has taken its size: the sizes of every section are kept, if not yet, and a
    // section built from now on is filled at once and grows the window should it need more.
    void windowSized();

signals:
    void protocolBuilt(ProtocolSection* section);
    void settingsBuilt(SettingsSection* section);

private:
    void replacePlaceholder(Section section, QWidget* built);

    AppContext& m_context;
    LoadedLog& m_loadedLog;
    ConnectionSection* m_connection = nullptr;
    ProtocolSection* m_protocol = nullptr;
    SettingsSection* m_settings = nullptr;
    bool m_windowSized = false;
    QString m_sizeConditions;
    std::optional<SectionSizes> m_keptSizes;
};
