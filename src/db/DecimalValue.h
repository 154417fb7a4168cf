#pragma once

#include "Decimal.h"
#include "SqlType.h"

#include <QVariant>

#include <optional>

namespace quiral::db {

// Exact numbers in cells and parameters. The program hands one as QVariant::fromValue(Decimal),
// which every back end stores exactly. The back ends hand exact columns back as the embedded
// engine keeps them (see exactCell), which decimalOf reads back exactly.

bool isDecimal(const QVariant& value);
// Integers, doubles through their shortest text, plain-notation text and Decimal itself; empty
// for NULL and for anything that is no number.
std::optional<Decimal> decimalOf(const QVariant& value);
// An integer when whole, within 64 bits and of a type without decimals; a double when it reads
// back the same (below 10^15, at most 15 significant digits); else the exact text.
QVariant exactCell(const Decimal& value, const SqlType& type);

} // namespace quiral::db
