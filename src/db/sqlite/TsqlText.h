#pragma once

#include <QtGlobal>
#include <optional>
#include <string_view>
#include <vector>

namespace quiral::db {

// One character read from UTF-8 text: its code point and how many bytes it took. A byte that
// does not start a valid sequence stands alone, as a code above the Unicode range, so that any
// text compares consistently.
struct Utf8Char {
    char32_t code;
    int length;
};
Utf8Char utf8CharAt(std::string_view text, size_t at);
// The code point as the default collation sees it: case folded, accents kept.
char32_t foldedCase(char32_t code);

// The text without its trailing blanks, which T-SQL comparisons ignore.
std::string_view withoutTrailingBlanks(std::string_view text);
qsizetype characterCount(std::string_view text);
// The bytes of the first count characters (all of them when there are fewer).
std::string_view firstCharacters(std::string_view text, qsizetype count);
std::string_view lastCharacters(std::string_view text, qsizetype count);

// The default T-SQL comparison: case-insensitive, accent-sensitive, trailing blanks ignored.
int compareTsql(std::string_view a, std::string_view b);

// The 1-based character position of needle in text at or after character start, compared as
// the collation does; 0 when absent or when needle is empty.
qsizetype findTsql(std::string_view needle, std::string_view text, qsizetype start);

// A compiled T-SQL LIKE pattern: %, _, [set], [a-z], [^set] and an optional escape character.
class LikePattern {
public:
    LikePattern(std::string_view pattern, std::optional<char32_t> escape);
    // Trailing blanks of the text may be left unmatched; those of the pattern must match.
    bool matches(std::string_view text) const;
    std::optional<char32_t> escape() const { return escape_; }

private:
    enum class Kind { AnyRun, AnyOne, Literal, Set };
    struct Item {
        Kind kind;
        char32_t code = 0; // the folded character of a literal
        bool negated = false;
        size_t firstRange = 0;
        size_t rangeCount = 0;
    };
    struct Range {
        char32_t low;
        char32_t high;
    };

    size_t compileSet(std::string_view pattern, size_t at);
    bool itemMatches(const Item& item, char32_t folded) const;

    std::vector<Item> items_;
    std::vector<Range> ranges_;
    std::optional<char32_t> escape_;
};

} // namespace quiral::db
