// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running connection, and after it ends the last one: the seven texts of the connection page.
// The page, the status window and the log writer all read this one object.

#include <QObject>
#include <QString>

#include <array>

class ConnectionModel : public QObject {
    Q_OBJECT
public:
    enum Field { Begin, Duration, Units, Cost, Entry, Device, User, FieldCount };

    using QObject::QObject;

    const QString& text(Field field) const { return m_texts[field]; }
    void setText(Field field, const QString& text);

signals:
    void textChanged(ConnectionModel::Field field, const QString& text);

private:
    std::array<QString, FieldCount> m_texts;
};
