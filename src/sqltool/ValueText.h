#pragma once

#include "db/SqlType.h"

#include <QString>
#include <QVariant>

namespace quiral::sqltool {

// A value as the server's tools write it for its column's type: decimals with the column's scale,
// money with four places, real with single precision, dates without a time, NULL for NULL.
QString valueText(const QVariant& value, const db::SqlType& type);

// A column's header; the server gives an expression without alias no name.
QString headerText(const QString& name);

} // namespace quiral::sqltool
