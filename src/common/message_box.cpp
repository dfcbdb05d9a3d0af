// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/message_box.h"

#include "common/app_info.h"
#include "common/language.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
QList<MessageBox::Button> g_answers;
QList<MessageBox::Shown> g_shown;
bool g_unattended = false;
} // namespace

// Each public box routes through show() with its icon and buttons; the single-button boxes use OK
// as their default, so an unattended run returns Ok for them.
MessageBox::Button MessageBox::information(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

MessageBox::Button MessageBox::plain(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

MessageBox::Button MessageBox::error(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& text, Button defaultButton)
{
    return show(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                defaultButton);
}

void MessageBox::setNextAnswer(Button answer)
{
    // Answers form a queue: show() takes them from the front, so answers queued as Yes then No
    // answer the next two boxes in that order.
    g_answers.append(answer);
}

void MessageBox::setUnattended(bool unattended)
{
    g_unattended = unattended;
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    // std::exchange hands back the collected boxes and leaves an empty list in one step.
    return std::exchange(g_shown, {});
}

MessageBox::Button MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons, Button defaultButton)
{
    // A queued answer or unattended mode skips the real dialog but records what it would have
    // shown; with the queue empty in unattended mode, the box's default button is the answer.
    if (!g_answers.isEmpty() || g_unattended) {
        g_shown.append({applicationTitle(), text, icon, buttons, defaultButton});
        return g_answers.isEmpty() ? defaultButton : g_answers.takeFirst();
    }
    QMessageBox box(icon, applicationTitle(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // The texts stand here so the boxes are German even where Qt's own translation is missing.
    if (auto* yes = box.button(QMessageBox::Yes))
        yes->setText(Tarifwacht::tr("&Ja"));
    if (auto* no = box.button(QMessageBox::No))
        no->setText(Tarifwacht::tr("&Nein"));
    if (auto* ok = box.button(QMessageBox::Ok))
        ok->setText(Tarifwacht::tr("OK"));
    // Escape maps to No for a question and to Ok otherwise, so closing the box still yields one of
    // its own buttons.
    box.setEscapeButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    // exec() returns the pressed standard button's value, which converts directly to Button.
    return Button(box.exec());
}
