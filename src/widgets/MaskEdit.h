#pragma once

#include <QLineEdit>
#include <optional>

namespace quiral {

// A line edit that takes the operators' mask text "mask;save-literals;blank" and edits with it
// through Qt's input mask. Mask characters: 9 optional digit, 0 required digit, # optional digit
// or sign, a/A letter or digit, l/L letter, c/C any character (lower case optional, upper case
// required), > upper case, < lower case, <> no case conversion, \ next character is a literal;
// anything else is a literal. Save-literals "0" keeps the literals out of value().
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // An empty mask makes the box a plain line edit. The characters typed so far are kept.
    void setEditMask(const QString& mask);
    QString editMask() const { return editMask_; }

    QString value() const;
    // Lays a bare value (no literals) into the input positions from the left.
    void setValue(const QString& value);

private:
    QString typedCharacters() const;
    QString textWithLiterals() const;
    void placeCursorFrom(qsizetype position);

    QString editMask_;
    // Each box position: its literal, or nothing for an input position. Empty without a mask.
    QList<std::optional<QChar>> positions_;
    bool saveLiterals_ = true;
    QChar blank_ = u' ';
};

} // namespace quiral
