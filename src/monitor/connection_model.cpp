// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_model.h"

void ConnectionModel::setText(Field field, const QString& text)
{
    if (m_texts[field] == text)
        return;
    m_texts[field] = text;
    emit textChanged(field, text);
}
