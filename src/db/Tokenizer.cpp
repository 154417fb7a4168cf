/*
 * Splits T-SQL text into Token values, each with an offset and a length into the text. run
 * alternates between skipBlanksAndComments and next. next picks a scanner from the first one or
 * two characters, and its order settles overlaps such as N' against a word or 0x against a number.
 * Each scanner moves pos_ past its token and builds it with make, which records the start and the
 * span. Unterminated literals, names and comments, and unknown characters, throw DbError with the
 * offset where they begin.
 */
#include "db/Token.h"

#include "db/DbError.h"

namespace quiral::db::tsql {

namespace {

// A word may start with # and, after its first character, also contain $ and @.
bool isWordStart(QChar c) { return c.isLetter() || c == '_' || c == '#'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '#' || c == '$' || c == '@'; }

class Tokenizer {
public:
    explicit Tokenizer(const QString& sql) : s_(sql) {}

    Tokens run() {
        while (skipBlanksAndComments())
            tokens_.push_back(next());
        return std::move(tokens_);
    }

private:
    // Returns a null QChar past the end, so lookahead needs no bounds check; the null character
    // matches none of the characters tested.
    QChar at(qsizetype i) const { return i < s_.size() ? s_[i] : QChar(); }

    [[noreturn]] void fail(const char* what, qsizetype position) const {
        throw DbError(QString("Unterminated %1").arg(what), position);
    }

    // Returns true when a token starts at pos_. A -- comment stops before its newline, which the
    // next round skips as a blank; at the end of the text it ends the input.
    bool skipBlanksAndComments() {
        for (;;) {
            while (pos_ < s_.size() && s_[pos_].isSpace())
                ++pos_;
            if (at(pos_) == '-' && at(pos_ + 1) == '-') {
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
            } else if (at(pos_) == '/' && at(pos_ + 1) == '*') {
                skipBlockComment();
            } else {
                return pos_ < s_.size();
            }
        }
    }

    void skipBlockComment() {
        const qsizetype start = pos_;
        int depth = 0;
        do {
            if (pos_ >= s_.size())
                fail("comment", start);
            if (at(pos_) == '/' && at(pos_ + 1) == '*') {
                ++depth;
                pos_ += 2;
            } else if (at(pos_) == '*' && at(pos_ + 1) == '/') {
                --depth;
                pos_ += 2;
            } else {
                ++pos_;
            }
        } while (depth > 0);
    }

    Token make(Token::Kind kind, QString text, qsizetype start) {
        return Token{kind, std::move(text), start, pos_ - start};
    }

    // The order of the tests matters. N' is tried before words, so N'x' is a national string and
    // not the word N. "0x" is tried before numbers. "$" is money only before an optionally signed
    // digit, and ":" is a parameter only before a word start; otherwise both reach symbol, which
    // throws for them.
    Token next() {
        const qsizetype start = pos_;
        const QChar c = s_[pos_];
        if ((c == 'N' || c == 'n') && at(pos_ + 1) == '\'') {
            ++pos_;
            Token t = quoted('\'', '\'', Token::String, "string literal", start);
            t.national = true;
            return t;
        }
        if (c == '\'')
            return quoted('\'', '\'', Token::String, "string literal", start);
        if (c == '[')
            return quoted('[', ']', Token::QuotedName, "bracketed name", start);
        if (c == '"')
            return quoted('"', '"', Token::QuotedName, "quoted name", start);
        if (c == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X'))
            return hex(start);
        if (c.isDigit() || (c == '.' && at(pos_ + 1).isDigit()))
            return number(start);
        if (c == '$' && startsMoney(pos_ + 1))
            return money(start);
        if (c == '@')
            return variable(start);
        if (c == ':' && isWordStart(at(pos_ + 1)))
            return parameter(start);
        if (isWordStart(c)) {
            while (pos_ < s_.size() && isWordChar(s_[pos_]))
                ++pos_;
            return make(Token::Word, s_.mid(start, pos_ - start), start);
        }
        return symbol(start);
    }

    // A doubled closing character stands for one, as in 'it''s' giving it's, or ]] inside
    // brackets. The text leaves out the delimiters, while the offset and length cover them and any
    // N prefix.
    Token quoted(QChar open, QChar close, Token::Kind kind, const char* what, qsizetype start) {
        Q_ASSERT(s_[pos_] == open);
        ++pos_;
        QString text;
        for (;;) {
            if (pos_ >= s_.size())
                fail(what, start);
            if (s_[pos_] == close) {
                if (at(pos_ + 1) != close)
                    break;
                ++pos_;
            }
            text += s_[pos_++];
        }
        ++pos_;
        return make(kind, text, start);
    }

    // A bare "0x" still makes a Hex token. The text keeps the prefix. A character outside Latin-1
    // becomes 0 under toLatin1, so it ends the digits.
    Token hex(qsizetype start) {
        pos_ += 2;
        while (pos_ < s_.size() && isxdigit(s_[pos_].toLatin1()))
            ++pos_;
        return make(Token::Hex, s_.mid(start, pos_ - start), start);
    }

    // Accepts forms such as "12", "1.", ".5", "2E3" and "1e-4". An e without a following digit,
    // optionally signed, is left alone, so "2e" is the number 2 followed by the word e. pos_ += 2
    // steps over the e and then the sign or the first digit.
    Token number(qsizetype start) {
        while (at(pos_).isDigit())
            ++pos_;
        if (at(pos_) == '.')
            for (++pos_; at(pos_).isDigit(); ++pos_) {
            }
        if ((at(pos_) == 'e' || at(pos_) == 'E') &&
            (at(pos_ + 1).isDigit() || ((at(pos_ + 1) == '+' || at(pos_ + 1) == '-') && at(pos_ + 2).isDigit())))
            for (pos_ += 2; at(pos_).isDigit(); ++pos_) {
            }
        return make(Token::Number, s_.mid(start, pos_ - start), start);
    }

    bool startsMoney(qsizetype i) const {
        if (at(i) == '-' || at(i) == '+')
            ++i;
        return at(i).isDigit() || (at(i) == '.' && at(i + 1).isDigit());
    }

    // $12.50, $-3: the sign belongs to the number.
    Token money(qsizetype start) {
        ++pos_;
        const qsizetype digits = pos_;
        if (at(pos_) == '-' || at(pos_) == '+')
            ++pos_;
        // number's own text and span start at the sign, so both are replaced: "$-3" gives the text
        // "-3", with the offset at "$".
        Token t = number(digits);
        t.text = s_.mid(digits, pos_ - digits);
        t.offset = start;
        t.length = pos_ - start;
        t.money = true;
        return t;
    }

    // "@@name" makes a SystemVariable and "@name" a Variable, and the text keeps the @ signs. A
    // lone "@" is a Variable whose text is "@".
    Token variable(qsizetype start) {
        const bool system = at(pos_ + 1) == '@';
        pos_ += system ? 2 : 1;
        while (pos_ < s_.size() && isWordChar(s_[pos_]))
            ++pos_;
        return make(system ? Token::SystemVariable : Token::Variable, s_.mid(start, pos_ - start), start);
    }

    // Unlike words, parameter names stop at #, $ and @. The text leaves out the colon, while
    // offset and length include it.
    Token parameter(qsizetype start) {
        ++pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == '_'))
            ++pos_;
        return make(Token::Parameter, s_.mid(start + 1, pos_ - start - 1), start);
    }

    // The two-character operators are tried first, so "<=" stays one token. After them, a single
    // character is either punctuation or an operator; anything else, such as "?", throws at its
    // offset.
    Token symbol(qsizetype start) {
        static const char* const pairs[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||"};
        for (const char* pair : pairs)
            if (at(pos_) == pair[0] && at(pos_ + 1) == pair[1]) {
                pos_ += 2;
                return make(Token::Operator, pair, start);
            }
        const QChar c = s_[pos_++];
        if (QStringLiteral("(),.;").contains(c))
            return make(Token::Punct, QString(c), start);
        if (QStringLiteral("+-*/%=<>&|^~!").contains(c))
            return make(Token::Operator, QString(c), start);
        throw DbError(QString("Unexpected character '%1'").arg(c), start);
    }

    const QString& s_;
    qsizetype pos_ = 0;
    Tokens tokens_;
};

} // namespace

Tokens tokenize(const QString& sql) { return Tokenizer(sql).run(); }

} // namespace quiral::db::tsql
