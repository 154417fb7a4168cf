#pragma once

#include <QVariant>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quiral::db {

// The texts read down one column of a result, shared where they repeat: a queue load reads a
// client's name or a band's caption thousands of times and would otherwise keep as many copies.
// A column whose texts keep differing (names, codes) stops being looked up once it has shown
// more different texts than a column of repeats would.
class RepeatedTexts {
public:
    // The value for the text's bytes: the one made for the same bytes before, else make()'s.
    template <class Make> QVariant take(std::string_view bytes, Make make) {
        if (givenUp_)
            return make();
        if (const auto seen = seen_.find(bytes); seen != seen_.end())
            return seen->second;
        if (seen_.size() >= kMostDifferent) {
            givenUp_ = true;
            seen_.clear();
            return make();
        }
        return seen_.emplace(std::string(bytes), make()).first->second;
    }

private:
    static constexpr size_t kMostDifferent = 256;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QVariant, Hash, std::equal_to<>> seen_;
    bool givenUp_ = false;
};

} // namespace quiral::db
