/*
 * Reads UTF-8 text one character at a time and applies the default T-SQL collation rules to it:
 * case-folded comparison, ignored trailing blanks and 1-based character positions. utf8CharAt
 * decodes every character, and each helper walks its text through it. A byte that cannot start a
 * valid sequence becomes a code above U+10FFFF, which foldedCase passes through unchanged.
 * LikePattern compiles a pattern once into items plus a shared array of set ranges, both folded in
 * advance. matches then walks text and items together and keeps a single backtrack point at the
 * latest "%".
 */
#include "TsqlText.h"

#include <QChar>
#include <string>

namespace quiral::db {

namespace {

// How a UTF-8 lead byte continues: total length, the bits it carries and the range allowed for
// the byte after it (narrower for some leads, to refuse overlong forms and surrogates).
struct Lead {
    int length;
    char32_t bits;
    int secondMin;
    int secondMax;
};

// Bytes 0x80 to 0xC1 and bytes above 0xF4 give no lead: continuation bytes, the overlong two-byte
// leads C0 and C1, and leads that would exceed U+10FFFF.
std::optional<Lead> leadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF)
        return Lead{2, char32_t(byte & 0x1F), 0x80, 0xBF};
    if (byte >= 0xE0 && byte <= 0xEF)
        return Lead{3, char32_t(byte & 0x0F), byte == 0xE0 ? 0xA0 : 0x80, byte == 0xED ? 0x9F : 0xBF};
    if (byte >= 0xF0 && byte <= 0xF4)
        return Lead{4, char32_t(byte & 0x07), byte == 0xF0 ? 0x90 : 0x80, byte == 0xF4 ? 0x8F : 0xBF};
    return std::nullopt;
}

// Each folded character takes exactly one element, so an index into the result is a character
// index, which findTsql turns into a 1-based position.
std::u32string foldedText(std::string_view text) {
    std::u32string folded;
    for (size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8CharAt(text, at);
        folded.push_back(foldedCase(c.code));
        at += c.length;
    }
    return folded;
}

// Stops at the end of the text when it has fewer characters; a zero or negative count gives offset
// 0.
size_t byteOffsetOf(std::string_view text, qsizetype characters) {
    size_t at = 0;
    for (; characters > 0 && at < text.size(); --characters)
        at += utf8CharAt(text, at).length;
    return at;
}

} // namespace

// The caller must keep at below text.size(), because text[at] is read without a check. A bad or
// truncated sequence yields 0x110000 plus its lead byte with length 1, so a stray 0x80 becomes
// 0x110080: it never equals a real character and sorts by its byte value.
Utf8Char utf8CharAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    const Utf8Char invalid{char32_t(0x110000 + lead), 1};
    const std::optional<Lead> form = leadOf(lead);
    if (!form || at + form->length > text.size())
        return invalid;
    char32_t code = form->bits;
    for (int i = 1; i < form->length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        const int min = i == 1 ? form->secondMin : 0x80;
        const int max = i == 1 ? form->secondMax : 0xBF;
        if (next < min || next > max)
            return invalid;
        // Each continuation byte adds six bits, for example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    return {code, form->length};
}

// ASCII folds by arithmetic without calling Qt.
char32_t foldedCase(char32_t code) {
    if (code < 0x80)
        return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    return code <= 0x10FFFF ? QChar::toCaseFolded(code) : code;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    // Only the space character counts as a blank; an empty or all-blank text yields an empty view.
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

qsizetype characterCount(std::string_view text) {
    qsizetype count = 0;
    for (size_t at = 0; at < text.size(); ++count)
        at += utf8CharAt(text, at).length;
    return count;
}

std::string_view firstCharacters(std::string_view text, qsizetype count) {
    return text.substr(0, byteOffsetOf(text, count));
}

// When count exceeds the character count, skipped is negative, byteOffsetOf returns 0 and the
// whole text comes back; with "abcd" and count 2, skipped is 2 and the result is "cd".
std::string_view lastCharacters(std::string_view text, qsizetype count) {
    const qsizetype skipped = characterCount(text) - count;
    return text.substr(byteOffsetOf(text, skipped));
}

// Returns -1, 0 or 1 by comparing folded code points in order; "abc  " against "ABC" gives 0. "ab"
// against "abc" leaves i at 2 and j at 2 < 3, so 0 - 1 = -1.
int compareTsql(std::string_view a, std::string_view b) {
    a = withoutTrailingBlanks(a);
    b = withoutTrailingBlanks(b);
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Utf8Char x = utf8CharAt(a, i);
        const Utf8Char y = utf8CharAt(b, j);
        const char32_t left = foldedCase(x.code);
        const char32_t right = foldedCase(y.code);
        if (left != right)
            return left < right ? -1 : 1;
        i += x.length;
        j += y.length;
    }
    return int(i < a.size()) - int(j < b.size());
}

qsizetype findTsql(std::string_view needle, std::string_view text, qsizetype start) {
    if (needle.empty())
        return 0;
    const std::u32string wanted = foldedText(needle);
    const std::u32string searched = foldedText(text);
    // start counts characters from 1, and values of 1 or less search from the beginning; needle
    // "b" in "abcb" with start 3 searches from index 2, finds 3 and returns 4.
    const size_t from = start > 1 ? size_t(start - 1) : 0;
    if (from >= searched.size())
        return 0;
    const size_t found = searched.find(wanted, from);
    return found == std::u32string::npos ? 0 : qsizetype(found) + 1;
}

// Literals are folded here so that matches folds only the text. A run of "%" collapses into one
// AnyRun. An escape with nothing after it is handled by the ordinary branches below.
LikePattern::LikePattern(std::string_view pattern, std::optional<char32_t> escape) : escape_(escape) {
    for (size_t at = 0; at < pattern.size();) {
        const Utf8Char c = utf8CharAt(pattern, at);
        at += c.length;
        if (escape && c.code == *escape && at < pattern.size()) {
            const Utf8Char next = utf8CharAt(pattern, at);
            at += next.length;
            items_.push_back({Kind::Literal, foldedCase(next.code)});
        } else if (c.code == '%') {
            if (items_.empty() || items_.back().kind != Kind::AnyRun)
                items_.push_back({Kind::AnyRun});
        } else if (c.code == '_') {
            items_.push_back({Kind::AnyOne});
        } else if (const size_t end = c.code == '[' ? compileSet(pattern, at) : 0) {
            at = end;
        } else {
            items_.push_back({Kind::Literal, foldedCase(c.code)});
        }
    }
}

// Reads a bracketed set starting after its "["; returns where it ends, or 0 when it is never
// closed (the "[" is then an ordinary character).
size_t LikePattern::compileSet(std::string_view pattern, size_t at) {
    Item set{Kind::Set};
    set.firstRange = ranges_.size();
    // "^" negates only as the first character after "[".
    if (at < pattern.size() && pattern[at] == '^') {
        set.negated = true;
        ++at;
    }
    while (at < pattern.size()) {
        const Utf8Char low = utf8CharAt(pattern, at);
        at += low.length;
        // "[]" closes at once with no ranges: it matches nothing, or any character when negated.
        if (low.code == ']') {
            set.rangeCount = ranges_.size() - set.firstRange;
            items_.push_back(set);
            return at;
        }
        char32_t high = low.code;
        // A "-" directly before "]" is no range, so "[a-]" holds "a" and "-"; the bounds are
        // folded separately, and "[A-Z]" becomes a..z.
        if (at + 1 < pattern.size() && pattern[at] == '-' && pattern[at + 1] != ']') {
            const Utf8Char last = utf8CharAt(pattern, at + 1);
            high = last.code;
            at += 1 + last.length;
        }
        ranges_.push_back({foldedCase(low.code), foldedCase(high)});
    }
    // Drops the ranges this unclosed set added, so ranges_ holds only those of pushed sets.
    ranges_.resize(set.firstRange);
    return 0;
}

bool LikePattern::itemMatches(const Item& item, char32_t folded) const {
    switch (item.kind) {
    case Kind::AnyOne:
        return true;
    case Kind::Literal:
        return folded == item.code;
    case Kind::Set:
        for (size_t r = item.firstRange; r < item.firstRange + item.rangeCount; ++r)
            if (folded >= ranges_[r].low && folded <= ranges_[r].high)
                return !item.negated;
        return item.negated;
    case Kind::AnyRun:
        break;
    }
    return false;
}

// Walks pattern and text together; on a mismatch after a "%", retries with that "%" taking one
// more character. Every other item takes exactly one character, so the last "%" is enough.
bool LikePattern::matches(std::string_view text) const {
    // afterRun is the item after the latest "%" and runEnd is the text offset where that "%"
    // currently stops.
    size_t item = 0;
    size_t at = 0;
    std::optional<size_t> afterRun;
    size_t runEnd = 0;
    while (true) {
        if (item < items_.size() && items_[item].kind == Kind::AnyRun) {
            afterRun = ++item;
            runEnd = at;
            continue;
        }
        // Succeeds once every item is consumed and only blanks remain, so "abc" matches the text
        // "abc  ".
        if (item == items_.size() && withoutTrailingBlanks(text.substr(at)).empty())
            return true;
        if (item < items_.size() && at < text.size()) {
            const Utf8Char c = utf8CharAt(text, at);
            if (itemMatches(items_[item], foldedCase(c.code))) {
                ++item;
                at += c.length;
                continue;
            }
        }
        // Fails when no "%" has been seen or when it already covers the whole text; otherwise that
        // "%" takes one more character and matching resumes with the item after it.
        if (!afterRun || runEnd >= text.size())
            return false;
        runEnd += utf8CharAt(text, runEnd).length;
        item = *afterRun;
        at = runEnd;
    }
}

} // namespace quiral::db
