#include "MaskEdit.h"

namespace quiral {

namespace {

struct ParsedMask {
    QString qtMask;
    QList<std::optional<QChar>> positions;
    bool saveLiterals = true;
    QChar blank = u' ';
};

void addLiteral(ParsedMask& parsed, QChar literal) {
    // Characters Qt reads as mask syntax; shown literally only when escaped.
    constexpr QStringView qtMeta = u"AaNnXx90DdHhBb#<>!\\[]{}";
    if (qtMeta.contains(literal))
        parsed.qtMask += u'\\';
    parsed.qtMask += literal;
    parsed.positions.append(literal);
}

void translate(ParsedMask& parsed, QStringView mask) {
    // Our input characters and the Qt input-mask characters with the same meaning, by index.
    constexpr QStringView ourInputs = u"90#aAlLcC";
    constexpr QStringView qtInputs = u"09#nNaAxX";
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        const qsizetype input = ourInputs.indexOf(c);
        if (c == u'\\') {
            if (++i < mask.size())
                addLiteral(parsed, mask[i]);
        } else if (c == u'<' && mask.mid(i + 1).startsWith(u'>')) {
            parsed.qtMask += u'!';
            ++i;
        } else if (c == u'<' || c == u'>') {
            parsed.qtMask += c;
        } else if (input >= 0) {
            parsed.qtMask += qtInputs[input];
            parsed.positions.append(std::nullopt);
        } else {
            addLiteral(parsed, c);
        }
    }
}

// "mask;save-literals;blank". Qt splits its own mask at the first ";", so a literal ";" cannot
// be shown and the mask ends there too.
ParsedMask parse(const QString& text) {
    ParsedMask parsed;
    const qsizetype first = text.indexOf(u';');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u';', first + 1);
    if (first >= 0)
        parsed.saveLiterals = QStringView(text).mid(first + 1, second < 0 ? -1 : second - first - 1) != u"0";
    if (second >= 0 && second + 1 < text.size())
        parsed.blank = text[second + 1];
    translate(parsed, QStringView(text).left(first < 0 ? text.size() : first));
    return parsed;
}

} // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskEdit::setEditMask(const QString& mask) {
    // Qt re-reads the old text against the new mask by position, which shifts characters
    // across literals, so the typed characters are laid in again.
    const QString typed = positions_.isEmpty() ? text() : typedCharacters();
    ParsedMask parsed = parse(mask);
    editMask_ = mask;
    positions_ = std::move(parsed.positions);
    saveLiterals_ = parsed.saveLiterals;
    blank_ = parsed.blank;
    setInputMask(positions_.isEmpty() ? QString() : parsed.qtMask + u';' + blank_);
    setValue(typed);
}

QString MaskEdit::value() const {
    if (positions_.isEmpty())
        return text();
    return saveLiterals_ ? textWithLiterals() : typedCharacters();
}

void MaskEdit::setValue(const QString& value) {
    if (positions_.isEmpty()) {
        setText(value);
        return;
    }
    QString laid;
    qsizetype next = 0;
    for (qsizetype i = 0; i < positions_.size() && next < value.size(); ++i)
        laid += positions_[i] ? *positions_[i] : value[next++];
    setText(laid);
    placeCursorFrom(laid.size());
}

// Qt leaves the cursor after the last position, where nothing more can be typed, so typing
// carries on at the first input position from here instead. A cursor moved back onto a literal
// would land on the input position before it and overwrite it.
void MaskEdit::placeCursorFrom(qsizetype position) {
    while (position < positions_.size() && positions_[position])
        ++position;
    if (position < positions_.size())
        setCursorPosition(static_cast<int>(position));
}

// text() is no use here: Qt drops the unfilled positions from it, so the positions after a
// gap no longer line up with the mask. The display keeps every position in place.
QString MaskEdit::typedCharacters() const {
    const QString shown = displayText();
    QString typed;
    for (qsizetype i = 0; i < positions_.size() && i < shown.size(); ++i) {
        if (!positions_[i] && shown[i] != blank_)
            typed += shown[i];
    }
    return typed;
}

QString MaskEdit::textWithLiterals() const {
    if (typedCharacters().isEmpty())
        return {};
    const QString shown = displayText();
    QString result;
    for (qsizetype i = 0; i < positions_.size() && i < shown.size(); ++i)
        result += positions_[i] ? *positions_[i] : (shown[i] == blank_ ? u' ' : shown[i]);
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

} // namespace quiral
