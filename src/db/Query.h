#pragma once

#include "Decimal.h"
#include "ResultSet.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <algorithm>
#include <optional>

namespace quiral::db {

class Connection;

// One value of the current row, with its column's type where the database told it. NULL reads
// as "", 0 or an invalid date, as the windows expect, and isNull() tells it apart.
class Field {
public:
    // A view of a value kept elsewhere (the current row, a result's cell), which must outlive the
    // field: reading a load's cells through copies of every value would cost more than the reading.
    explicit Field(const QVariant& value, const SqlType& type = {}) : value_(&value), type_(type) {}
    // A value of its own, for a temporary (a const one too, as a conditional can give).
    explicit Field(QVariant&& value, const SqlType& type = {})
        : owned_(std::move(value)), value_(&owned_), type_(type) {}
    explicit Field(const QVariant&& value, const SqlType& type = {})
        : owned_(value), value_(&owned_), type_(type) {}
    Field(const Field& other)
        : owned_(other.owned_), value_(other.value_ == &other.owned_ ? &owned_ : other.value_),
          type_(other.type_) {}
    Field& operator=(const Field&) = delete;

    bool isNull() const { return !value_->isValid() || value_->isNull(); }
    const QVariant& value() const { return *value_; }
    const SqlType& type() const { return type_; }
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    // DECIMAL, NUMERIC and MONEY values exactly, at the column's scale when the type is known
    // ("12.5000" for MONEY). Throws DbError for a value that is no number.
    Decimal asDecimal() const;

private:
    QVariant owned_;
    const QVariant* value_;
    SqlType type_;
};

// A statement text with its ":name" parameters, run on a connection and read row by row.
// Its text is replaced between uses. Its object name and owners name it in traces.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Connection& connection, QObject* owner = nullptr, const QString& name = {});

    Connection& connection() const { return *connection_; }
    void setConnection(Connection& connection);

    // Closes the query and takes the new text; parameters keep the values of equal names.
    void setText(const QString& sql);
    const QString& text() const { return text_; }
    const QStringList& parameterNames() const { return parameterNames_; }
    // Unknown names are an error, as they would be on the server.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // A parameter whose value must never be shown (a password): what the program traces, logs
    // or copies shows a mask in its place.
    void setSecretParam(const QString& name, const QString& value);
    // The non-empty values of the secret parameters.
    QStringList secretValues() const;

    // Its statements run with this command timeout instead of the connection's (seconds, 0 waits
    // for ever).
    void setCommandTimeout(int seconds) { commandTimeout_ = std::max(seconds, 0); }
    std::optional<int> commandTimeout() const { return commandTimeout_; }

    void open();
    void exec();
    void close();
    bool isActive() const { return active_; }

    qsizetype recordCount() const { return result_.rowCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return row_ >= recordCount(); }
    void first() { row_ = 0; }
    void next() { ++row_; }
    qsizetype row() const { return row_; }
    void setRow(qsizetype row) { row_ = row; }

    bool hasField(const QString& name) const { return result_.columnIndex(name) >= 0; }
    // The type the database gave the column; Unknown where it did not tell.
    SqlType columnType(const QString& name) const;
    Field field(const QString& name) const;
    Field field(qsizetype column) const;
    const ResultSet& result() const { return result_; }

private:
    Params boundParams() const;
    ResultSet runText();

    Connection* connection_;
    QString text_;
    QStringList parameterNames_;
    Params values_;
    QStringList secretNames_;
    std::optional<int> commandTimeout_;
    ResultSet result_;
    mutable QHash<QString, qsizetype> columnsByName_;
    qsizetype row_ = 0;
    bool active_ = false;
};

// Gives every query the owner holds, at any depth, its own command timeout.
void setQueriesCommandTimeout(const QObject& owner, int seconds);

// The ":name" parameters of a statement in order of first appearance (literals and comments skipped).
QStringList parameterNamesOf(const QString& sql);

} // namespace quiral::db
