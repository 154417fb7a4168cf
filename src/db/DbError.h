#pragma once

#include <QString>

#include <stdexcept>

namespace quiral::db {

// Where an error lies in the text that was run, counted from 1. batch is 0 when the text is a
// single batch; line is 0 when the place is not known.
struct ErrorPlace {
    int batch = 0;
    int line = 0;
    int column = 0;
};

// A failure reported by the database or by the engine, carrying the database's own text and,
// for the engine's errors, where in the batch it lies: first as an offset into the batch text,
// then as a line and column of it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, qsizetype offset = -1);
    DbError(const QString& message, ErrorPlace place);

    // The text without the place.
    const QString& message() const { return message_; }
    // The text followed by its place, as "... (batch 2, line 14, column 1)"; what() gives the same.
    QString text() const;

    bool hasOffset() const { return offset_ >= 0; }
    qsizetype offset() const { return offset_; }
    bool hasPlace() const { return place_.line > 0; }
    const ErrorPlace& place() const { return place_; }

    // The same error with its offset turned into the line and column of batch.
    DbError placedIn(const QString& batch) const;
    // The same error placed in a script: the batch's number, and its first line in the script.
    DbError inScript(int batch, int firstLine) const;

private:
    QString message_;
    qsizetype offset_ = -1;
    ErrorPlace place_;
};

} // namespace quiral::db
