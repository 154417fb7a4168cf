/*
 * Gives GoogleTest readable failure output for Qt values: texts in quotes, and lists in braces
 * with each quoted item followed by a space.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Lets GoogleTest print Qt texts readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& text : list)
        *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}
// An invalid variant prints NULL; any valid one prints its toString form.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isValid() ? value.toString().toStdString() : std::string("NULL"));
}
