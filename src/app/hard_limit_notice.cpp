// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hard_limit_notice.h"

#include "app/status_bar.h"
#include "common/language.h"
#include "monitor/desktop_notifier.h"
#include "monitor/hard_limit.h"

namespace {
const QString kTag = QStringLiteral("hard-limit");
constexpr int kNoteMs = 10'000;

QString countdownText(int seconds)
{
    return Tarifwacht::tr("Die Verbindung wird in %n Sekunden getrennt.", nullptr, seconds);
}
} // namespace

HardLimitNotice::HardLimitNotice(HardLimit& limit, DesktopNotifier& notifier,
                                 MainStatusBar& statusBar, QObject* parent)
    : QObject(parent)
{
    const QString summary = Tarifwacht::tr("Limit erreicht: Verbindung wird getrennt");
    connect(
        &limit, &HardLimit::countdownStarted, this, [&notifier, &statusBar, summary](int seconds) {
            notifier.notifyWithAction(
                summary,
                countdownText(seconds) + u' ' +
                    Tarifwacht::tr("„Weiter surfen“ lässt sie für den Rest des Tages bestehen."),
                DesktopNotifier::Urgency::Critical, QString::fromLatin1(kKeepSurfingAction),
                Tarifwacht::tr("Weiter surfen"), kTag);
            statusBar.showNote(countdownText(seconds), summary);
        });
    connect(&limit, &HardLimit::countdownChanged, this, [&statusBar, summary](int seconds) {
        statusBar.showNote(countdownText(seconds), summary);
    });
    connect(&notifier, &DesktopNotifier::actionRequested, &limit, [&limit](const QString& key) {
        if (key == QLatin1String(kKeepSurfingAction))
            limit.keepSurfing();
    });
    // The connection may have ended by itself: then the countdown only goes.
    connect(&limit, &HardLimit::countdownStopped, this, [&notifier, &statusBar] {
        notifier.close(kTag);
        statusBar.clearMessage();
    });
    connect(&limit, &HardLimit::keptUp, this, [&statusBar] {
        statusBar.showNote(Tarifwacht::tr("Die Verbindung bleibt bestehen."), {}, kNoteMs);
    });
    connect(&limit, &HardLimit::hungUp, this, [&notifier, &statusBar] {
        notifier.close(kTag);
        statusBar.showNote(Tarifwacht::tr("Die Verbindung wurde am Limit getrennt."), {}, kNoteMs);
    });
    connect(&limit, &HardLimit::hangUpFailed, this, [&notifier, &statusBar](const QString& why) {
        notifier.close(kTag);
        const QString failed = Tarifwacht::tr("Die Verbindung konnte nicht getrennt werden");
        notifier.notify(failed, why, DesktopNotifier::Urgency::Critical);
        statusBar.showNote(failed + QStringLiteral(": ") + why, why);
    });
}
