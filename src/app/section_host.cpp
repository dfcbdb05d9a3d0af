// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/section_host.h"

#include "app/connection_section.h"
#include "app/protocol_section.h"
#include "common/options.h"
#include "common/text_formats.h"
#include "settings/settings_section.h"

#include <QLayout>
#include <QScreen>
#include <QTabWidget>

namespace {

// Stands in for a section not built yet, with the size the sections were found to need.
class SectionPlaceholder final : public QWidget {
public:
    SectionPlaceholder(std::optional<SectionSizes> sizes, QWidget* parent)
        : QWidget(parent)
        , m_sizes(sizes)
    {
    }
    QSize sizeHint() const override { return m_sizes ? m_sizes->hint : QSize(); }
    QSize minimumSizeHint() const override { return m_sizes ? m_sizes->minimum : QSize(); }

private:
    std::optional<SectionSizes> m_sizes;
};

} // namespace

SectionHost::SectionHost(AppContext& context, LoadedLog& loadedLog, QWidget* parent)
    : QStackedWidget(parent)
    , m_context(context)
    , m_loadedLog(loadedLog)
{
    m_sizeConditions = sectionSizeConditions(currencyWord(chosenCurrency(m_context.store)));
    m_keptSizes = readSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sizeConditions);
    // With the sizes kept, what is not shown is built when it is first opened: the connection
    // section's later pages, and the log's and the settings' sections (below).
    m_connection = new ConnectionSection(
        m_context.paths.logFile(), m_context.store, m_context.clock, this,
        m_keptSizes ? ConnectionSection::Pages::WhenChosen : ConnectionSection::Pages::AllNow);
    addWidget(m_connection);
    // The log's and the settings' sections stand in by their size until they are built, at once
    // on a first start, else when they are first opened.
    addWidget(new SectionPlaceholder(m_keptSizes, this));
    addWidget(new SectionPlaceholder(m_keptSizes, this));
}

ProtocolSection* SectionHost::protocolSection()
{
    if (!m_protocol) {
        m_protocol = new ProtocolSection(m_loadedLog, m_context.store, m_context.clock, this);
        emit protocolBuilt(m_protocol);
        replacePlaceholder(Section::Protokoll, m_protocol);
    }
    return m_protocol;
}

SettingsSection* SectionHost::settingsSection()
{
    if (!m_settings) {
        m_settings = new SettingsSection(m_context.store, m_context.registry,
                                         m_context.autostartCommand(), this, &m_context.clock);
        emit settingsBuilt(m_settings);
        replacePlaceholder(Section::Einstellungen, m_settings);
        if (m_windowSized) // else the window's load fills it
            loadSettings();
    }
    return m_settings;
}

void SectionHost::loadSettings()
{
    if (!m_settings)
        return;
    m_settings->TabStrip2()->setCurrentIndex(0);
    m_settings->loadOptions();
}

void SectionHost::windowSized()
{
    if (!m_keptSizes) {
        // Every section is built: their size is kept for the next start.
        m_keptSizes = SectionSizes{sizeHint(), minimumSizeHint()};
        writeSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sizeConditions,
                          *m_keptSizes);
    }
    m_windowSized = true;
}

void SectionHost::replacePlaceholder(Section section, QWidget* built)
{
    const int k = int(section);
    QWidget* placeholder = widget(k);
    insertWidget(k, built);
    removeWidget(placeholder);
    delete placeholder;
    if (!m_windowSized)
        return;
    // Built after the window took its size from the kept sizes: should they have been too small
    // (fonts changed under the same name), the window grows to fit, and the sizes are kept anew.
    const SectionSizes now{sizeHint(), minimumSizeHint()};
    const SectionSizes kept = m_keptSizes.value_or(SectionSizes{});
    if (now.hint.width() <= kept.hint.width() && now.hint.height() <= kept.hint.height() &&
        now.minimum.width() <= kept.minimum.width() &&
        now.minimum.height() <= kept.minimum.height())
        return;
    // Everything around the sections keeps its size; the sections get what they would like.
    QWidget* const top = window();
    const QSize around = top->size() - size();
    QSize wanted = top->size().expandedTo(now.hint + around);
    if (const QScreen* screen = top->screen())
        wanted = wanted.boundedTo(screen->availableSize()).expandedTo(top->size());
    top->setFixedSize(wanted);
    parentWidget()->layout()->activate(); // the section opened now gets its room now
    m_keptSizes =
        SectionSizes{now.hint.expandedTo(kept.hint), now.minimum.expandedTo(kept.minimum)};
    writeSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sizeConditions, *m_keptSizes);
}
