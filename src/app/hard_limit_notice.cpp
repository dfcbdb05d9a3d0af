// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hard_limit_notice.h"

#include "app/status_bar.h"
#include "common/language.h"
#include "common/widget_factory.h"
#include "monitor/desktop_notifier.h"
#include "monitor/hard_limit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The countdown's notification is sent, closed and recognised in notDelivered by this one tag, so
// a failure report for any other notification never opens the window.
const QString kTag = QStringLiteral("hard-limit");
// Given only to the "kept up" note; the other notes get no duration and stay until replaced or
// cleared.
constexpr int kNoteMs = 10'000;

QString countdownText(int seconds)
{
    // %n picks the plural form from `seconds`, so 1 and 10 get their own wording.
    return Tarifwacht::tr("Die Verbindung wird in %n Sekunden getrennt.", nullptr, seconds);
}

QString summaryText()
{
    return Tarifwacht::tr("Limit erreicht: Verbindung wird getrennt");
}

QString keepSurfingText()
{
    return Tarifwacht::tr("„Weiter surfen“ lässt sie für den Rest des Tages bestehen.");
}
} // namespace

frmCountdown::frmCountdown(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_seconds(namedLabel(QStringLiteral("lblCountdown"), QString(), this))
{
    setObjectName(QStringLiteral("frmCountdown"));
    setWindowTitle(summaryText());
    setModal(false);
    m_seconds->setWordWrap(true);
    auto* explanation = namedLabel(QStringLiteral("lblWeiterSurfen"), keepSurfingText(), this);
    explanation->setWordWrap(true);
    auto* keepSurfing = makeNamed<QPushButton>(QStringLiteral("cmdWeiterSurfen"),
                                               Tarifwacht::tr("Weiter surfen"), this);
    // As the default button, Enter chooses "Weiter surfen".
    keepSurfing->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(keepSurfing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seconds);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    // The window only re-emits the click; openWindow links keepSurfingChosen to
    // HardLimit::keepSurfing.
    connect(keepSurfing, &QPushButton::clicked, this, &frmCountdown::keepSurfingChosen);
}

void frmCountdown::showSeconds(int seconds)
{
    m_seconds->setText(countdownText(seconds));
}

HardLimitNotice::HardLimitNotice(HardLimit& limit, DesktopNotifier& notifier,
                                 MainStatusBar& statusBar, QObject* parent)
    : QObject(parent)
{
    // Worked out once and copied into each lambda that needs it.
    const QString summary = summaryText();
    connect(&limit, &HardLimit::countdownStarted, this,
            [this, &notifier, &statusBar, summary](int seconds) {
                // A new countdown replaces the hang-up note in the status bar, so the flag is
                // dropped; otherwise connectionBegan would clear the countdown's note.
                m_hungUpShown = false;
                // With Fallback::Caller, a notification that cannot be shown comes back as
                // notDelivered with this tag, handled below.
                notifier.notifyWithAction(
                    summary, countdownText(seconds) + u' ' + keepSurfingText(),
                    DesktopNotifier::Urgency::Critical, QString::fromLatin1(kKeepSurfingAction),
                    Tarifwacht::tr("Weiter surfen"), kTag, DesktopNotifier::Fallback::Caller);
                statusBar.showNote(countdownText(seconds), summary);
            });
    // No notification service: the countdown must still be seen, and never block the meter.
    connect(&notifier, &DesktopNotifier::notDelivered, this, [this, &limit](const QString& tag) {
        // The countdown may have stopped before the failure was reported; then no window is
        // opened.
        if (tag == kTag && limit.counting())
            openWindow(limit);
    });
    connect(&limit, &HardLimit::countdownChanged, this, [this, &statusBar, summary](int seconds) {
        statusBar.showNote(countdownText(seconds), summary);
        if (m_window)
            m_window->showSeconds(seconds);
    });
    // Any notification action with this key keeps the connection; other keys are ignored, and the
    // connection goes with `limit`.
    connect(&notifier, &DesktopNotifier::actionRequested, &limit, [&limit](const QString& key) {
        if (key == QLatin1String(kKeepSurfingAction))
            limit.keepSurfing();
    });
    // The connection may have ended by itself: then the countdown only goes.
    connect(&limit, &HardLimit::countdownStopped, this, [this, &notifier, &statusBar] {
        // Either the notification or the window may be showing, so both are closed.
        notifier.close(kTag);
        closeWindow();
        statusBar.clearMessage();
    });
    connect(&limit, &HardLimit::keptUp, this, [&statusBar] {
        statusBar.showNote(Tarifwacht::tr("Die Verbindung bleibt bestehen."), {}, kNoteMs);
    });
    // Kept until the next connection: a user coming back later still sees why it went.
    connect(&limit, &HardLimit::hungUp, this, [this, &notifier, &statusBar] {
        notifier.close(kTag);
        closeWindow();
        statusBar.showNote(Tarifwacht::tr("Die Verbindung wurde am Limit getrennt."), {});
        m_hungUpShown = true;
    });
    connect(&limit, &HardLimit::connectionBegan, this, [this, &statusBar] {
        // std::exchange hands back the old flag and clears it, so only the hang-up note is
        // cleared, and only once.
        if (std::exchange(m_hungUpShown, false))
            statusBar.clearMessage();
    });
    connect(
        &limit, &HardLimit::hangUpFailed, this, [this, &notifier, &statusBar](const QString& why) {
            notifier.close(kTag);
            closeWindow();
            const QString failed = Tarifwacht::tr("Die Verbindung konnte nicht getrennt werden");
            notifier.notify(failed, why, DesktopNotifier::Urgency::Critical);
            // The reason goes into the note's text as well as its second argument.
            statusBar.showNote(failed + QStringLiteral(": ") + why, why);
        });
}

HardLimitNotice::~HardLimitNotice()
{
    // The window has no parent and is not deleted with this object; once it is gone the QPointer
    // is null and the delete does nothing.
    delete m_window.data();
}

void HardLimitNotice::openWindow(HardLimit& limit)
{
    if (!m_window) {
        m_window = new frmCountdown;
        // Connected only when the window is made, so one click calls keepSurfing once.
        connect(m_window, &frmCountdown::keepSurfingChosen, &limit, &HardLimit::keepSurfing);
    }
    // The seconds are set before showing, so the window never opens with an empty label while it
    // waits for countdownChanged.
    m_window->showSeconds(limit.secondsLeft());
    m_window->show();
    m_window->raise();
}

void HardLimitNotice::closeWindow()
{
    // Later: this may run from the window's own button.
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        // Cleared at once instead of after the deferred delete, so a countdown starting meanwhile
        // gets a new window.
        m_window = nullptr;
    }
}
