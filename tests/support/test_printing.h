// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable QCOMPARE failures for the optional results the parsers give.

#include <QTest>

#include <optional>

namespace QTest {
template <typename T> char* toString(const std::optional<T>& value)
{
    if (!value)
        return qstrdup("nullopt");
    char* inner = QTest::toString(*value);
    char* result = qstrdup(inner ? inner : "<value>");
    delete[] inner;
    return result;
}
} // namespace QTest
