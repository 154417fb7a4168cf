/*
 * Field turns one cell, NULL included, into the types the windows read, and Query keeps a
 * statement text, the parameter names tokenized from it and the values set for them. open and exec
 * close the query, then run the text on the connection with every named parameter bound; only open
 * keeps the result and a current row for field() to read. Column positions are cached by name
 * until close. A Field from field() points into that result, so it must not be used after the next
 * close, open, exec, setText or setConnection.
 */
#include "Query.h"

#include "Connection.h"
#include "DataHora.h"
#include "DbError.h"
#include "DecimalValue.h"
#include "Token.h"

namespace quiral::db {

// Readers call these for every value of every row: the types both back ends give most are tried first.
QString Field::asString() const {
    // The type was just checked, so the string is read in place without the conversion a QVariant
    // copy would cost.
    if (value_->typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value_->constData());
    if (isNull())
        return QString();
    if (isDecimal(*value_))
        return QString::fromStdString(value_->value<Decimal>().text());
    if (value_->typeId() == QMetaType::QDateTime)
        return value_->toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    return value_->toString();
}

qint64 Field::asInteger() const {
    if (value_->typeId() == QMetaType::LongLong)
        return *static_cast<const qint64*>(value_->constData());
    if (isNull())
        return 0;
    if (isDecimal(*value_))
        return value_->value<Decimal>().toInteger(Rounding::HalfAwayFromZero).value_or(0);
    if (value_->typeId() == QMetaType::QString)
        return qRound64(value_->toString().trimmed().toDouble());
    return value_->toLongLong();
}

double Field::asFloat() const {
    if (isNull())
        return 0.0;
    return isDecimal(*value_) ? value_->value<Decimal>().toReal() : value_->toDouble();
}

bool Field::asBoolean() const { return asInteger() != 0; }

QDateTime Field::asDateTime() const {
    if (isNull())
        return QDateTime();
    if (value_->typeId() == QMetaType::QDateTime)
        return value_->toDateTime();
    // Any other value is read as text in the program's date format.
    return parseDataHora(value_->toString());
}

Decimal Field::asDecimal() const {
    if (isNull())
        return Decimal();
    const std::optional<Decimal> number = decimalOf(*value_);
    if (!number)
        throw DbError(QString("'%1' is not a number").arg(asString()));
    // Without an exact column type the number keeps the scale it was read with.
    if (!type_.isExact())
        return *number;
    // A MONEY value 12.5 comes back as 12.5000; when rescaling would need more than 38 digits the
    // unscaled number is returned.
    return number->rescaled(type_.scale).value_or(*number);
}

void setQueriesCommandTimeout(const QObject& owner, int seconds) {
    // findChildren searches recursively by default, so nested queries are reached too.
    for (Query* query : owner.findChildren<Query*>())
        query->setCommandTimeout(seconds);
}

QStringList parameterNamesOf(const QString& sql) {
    QStringList names;
    for (const tsql::Token& token : tsql::tokenize(sql))
        if (token.kind == tsql::Token::Parameter &&
            !names.contains(token.text, Qt::CaseInsensitive))
            names.append(token.text);
    return names;
}

Query::Query(Connection& connection, QObject* owner, const QString& name)
    : QObject(owner), connection_(&connection) {
    setObjectName(name);
}

void Query::setConnection(Connection& connection) {
    close();
    connection_ = &connection;
}

void Query::setText(const QString& sql) {
    close();
    text_ = sql;
    // values_ is left as it is, so a value set under a name the new text also uses is bound again.
    parameterNames_ = parameterNamesOf(sql);
}

static auto findParam(const Params& values, const QString& name) {
    return std::find_if(values.begin(), values.end(), [&](const auto& p) {
        return p.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Query::setParam(const QString& name, const QVariant& value) {
    // An unknown name throws before anything is stored.
    if (!parameterNames_.contains(name, Qt::CaseInsensitive))
        throw DbError(QString("Parameter '%1' not found").arg(name));
    const auto it = findParam(values_, name);
    if (it == values_.end())
        values_.emplace_back(name, value);
    else
        values_[it - values_.begin()].second = value;
}

QVariant Query::param(const QString& name) const {
    const auto it = findParam(values_, name);
    return it == values_.end() ? QVariant() : it->second;
}

void Query::setSecretParam(const QString& name, const QString& value) {
    setParam(name, value);
    if (!secretNames_.contains(name, Qt::CaseInsensitive))
        secretNames_.append(name);
}

QStringList Query::secretValues() const {
    QStringList secrets;
    for (const QString& name : secretNames_)
        if (const QString value = param(name).toString(); !value.isEmpty())
            secrets.append(value);
    return secrets;
}

// Parameters the text names but the caller never set go as NULL.
Params Query::boundParams() const {
    Params bound;
    for (const QString& name : parameterNames_)
        bound.emplace_back(name, param(name));
    return bound;
}

ResultSet Query::runText() {
    if (!commandTimeout_)
        return connection_->run(text_, boundParams());
    // The scope object lives until the run below returns, including when the run throws.
    const CommandTimeoutScope timeout(*connection_, *commandTimeout_);
    return connection_->run(text_, boundParams());
}

void Query::open() {
    close();
    result_ = runText();
    // A run that throws leaves the query closed, since active_ is only set afterwards.
    active_ = true;
}

void Query::exec() {
    close();
    // The result is discarded; exec leaves the query inactive with no rows.
    runText();
}

void Query::close() {
    result_ = ResultSet();
    // A new result can order its columns differently, so cached positions are dropped with it.
    columnsByName_.clear();
    row_ = 0;
    active_ = false;
}

static qsizetype requiredColumn(const ResultSet& result, const QString& name) {
    const qsizetype column = result.columnIndex(name);
    if (column < 0)
        throw DbError(QString("Field '%1' not found").arg(name));
    return column;
}

SqlType Query::columnType(const QString& name) const {
    return result_.typeOf(requiredColumn(result_, name));
}

// Readers ask for the same names row after row: each name is looked up once per result.
Field Query::field(const QString& name) const {
    auto column = columnsByName_.constFind(name);
    // requiredColumn throws before the insert, so a missing name is never cached; the cache key
    // keeps its case, so "ID" and "id" get separate entries for the same column.
    if (column == columnsByName_.cend())
        column = columnsByName_.insert(name, requiredColumn(result_, name));
    return field(*column);
}

Field Query::field(qsizetype column) const {
    // Past the last row or outside the columns the field owns a NULL value.
    if (eof() || column < 0 || column >= result_.columnCount())
        return Field(QVariant());
    return Field(result_.value(row_, column), result_.typeOf(column));
}

} // namespace quiral::db
