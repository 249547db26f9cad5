// SPDX-License-Identifier: MIT
#include "scenekit/particles/plist.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "scenekit/base/float_chars.h"
#include "scenekit/particles/base64.h"

namespace scenekit {
namespace {

// Turns property-list XML into a tree of PlistValue in one forward pass, without a general XML
// library. parsePlist() runs a Parser, whose document() checks the prolog and the root and then
// descends through parseValue(), one call per nested value. The reading methods share the cursor
// pos_, and each leaves it just past what it consumed. Any error goes through fail(), which throws
// with a line number; parsePlist() catches that and returns nothing. Limits on bytes, depth and
// value count bound the work a document can cause.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Bytes from 0x80 up are accepted whole, so UTF-8 names pass without being decoded. The cast
// matters because char may be signed, which would make those bytes negative.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// Returns a narrower view of the same characters, so the result lives no longer than the text it
// was given.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The caller has already ruled out surrogates and values above 0x10FFFF. For 0x20AC the three-byte
// branch writes E2 82 AC: the top 4 bits, then two groups of 6.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Thrown only by Parser::fail() and caught in parsePlist(), so it does not reach callers.
struct ParseError {
    std::string message;
};

// Good for one document: the cursor and the value count are not reset.
class Parser {
public:
    // Both the text and the limits are borrowed and must outlive the parser.
    Parser(std::string_view xml, const PlistLimits& limits) : s_(xml), limits_(limits) {}

    PlistValue document() {
        // Tested before any scanning, so an oversized input costs nothing more than this
        // comparison.
        if (s_.size() > limits_.maxBytes) fail("the file is larger than the limit");
        // A UTF-8 byte order mark may come first; it is neither whitespace nor markup, so
        // skipMisc() would stop at it.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipMisc(true);
        Tag root = startTag();
        if (root.name != "plist") fail("the root element is <" + root.name + ">, not <plist>");
        PlistValue value;
        bool hasValue = false;
        if (!root.selfClosing) {
            skipMisc(false);
            if (!atEndTag()) {
                // The top value counts as depth 1. Only one is read, so a second value before
                // </plist> fails in endTag().
                value = parseValue(startTag(), 1);
                hasValue = true;
                skipMisc(false);
            }
            endTag("plist");
        }
        skipMisc(true);
        if (pos_ != s_.size()) fail("content after the end of the plist");
        if (!hasValue) value.type = PlistValue::Type::Dict;  // an empty plist is an empty dict
        return value;
    }

private:
    struct Tag {
        std::string name;
        bool selfClosing = false;
    };

    // Lines are counted only when an error occurs, which spares the normal path from tracking
    // them. The number belongs to the cursor, so an unterminated comment is reported where it
    // opens.
    [[noreturn]] void fail(const std::string& what) const {
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
        throw ParseError{"line " + std::to_string(line) + ": " + what};
    }

    bool startsWith(std::string_view prefix) const {
        // pos_ never passes the end of the text, so substr cannot throw; at the end it gives an
        // empty view and the answer is false.
        return s_.substr(pos_, prefix.size()) == prefix;
    }

    void skipPast(std::string_view terminator, const char* what) {
        const std::size_t end = s_.find(terminator, pos_);
        if (end == std::string_view::npos) fail(std::string("unterminated ") + what);
        pos_ = end + terminator.size();
    }

    // Whitespace, comments and processing instructions; in the prolog also one DOCTYPE.
    void skipMisc(bool prolog) {
        // Loops because whitespace, comments and instructions can follow one another in any order.
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (startsWith("<!--")) {
                // Stepping over the opener first keeps its dashes from serving as part of the
                // terminator, as they would in "<!-->".
                pos_ += 4;
                skipPast("-->", "comment");
            } else if (startsWith("<?")) {
                pos_ += 2;
                skipPast("?>", "processing instruction");
            } else if (prolog && startsWith("<!DOCTYPE")) {
                const std::size_t end = s_.find('>', pos_);
                if (end == std::string_view::npos) fail("unterminated DOCTYPE");
                // No internal subset: entity declarations are not supported.
                if (s_.substr(pos_, end - pos_).find('[') != std::string_view::npos) {
                    fail("a DOCTYPE with an internal subset");
                }
                pos_ = end + 1;
            } else {
                return;
            }
        }
    }

    bool atEndTag() const { return startsWith("</"); }

    std::string name() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        if (pos_ == start) fail("expected a name");
        return std::string(s_.substr(start, pos_ - start));
    }

    Tag startTag() {
        // Refuses end tags, comments and CDATA, so callers skip what they allow before coming
        // here.
        if (pos_ >= s_.size() || s_[pos_] != '<' || atEndTag() || startsWith("<!")) {
            fail(pos_ >= s_.size() ? "unexpected end of file" : "expected an element");
        }
        ++pos_;
        Tag tag{name()};
        // Attributes are checked for form and ignored (plist's version, for one).
        for (;;) {
            // Remembers where the whitespace began: if nothing was skipped and the tag does not
            // end, two parts touch, as in a="1"b="2", and the tag is malformed.
            const std::size_t before = pos_;
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (startsWith("/>")) {
                pos_ += 2;
                tag.selfClosing = true;
                return tag;
            }
            if (startsWith(">")) {
                ++pos_;
                return tag;
            }
            if (pos_ == before) fail("malformed tag <" + tag.name + ">");
            name();
            if (!startsWith("=")) fail("attribute without a value in <" + tag.name + ">");
            ++pos_;
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
                fail("unquoted attribute in <" + tag.name + ">");
            }
            const char quote = s_[pos_++];
            // Only the same kind of quote closes the value, so the other kind may appear inside
            // it.
            const std::size_t end = s_.find(quote, pos_);
            if (end == std::string_view::npos) fail("unterminated attribute");
            if (s_.substr(pos_, end - pos_).find('<') != std::string_view::npos) {
                fail("'<' in an attribute value");
            }
            pos_ = end + 1;
        }
    }

    // Reads the whole tag before comparing names, so the error can say which element was closed by
    // mistake.
    void endTag(const std::string& expected) {
        if (!atEndTag()) fail("expected </" + expected + ">");
        pos_ += 2;
        const std::string found = name();
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
        if (!startsWith(">")) fail("malformed end tag </" + found + ">");
        ++pos_;
        if (found != expected) fail("</" + found + "> closes <" + expected + ">");
    }

    // Character data up to the element's end tag: entities and CDATA decoded, no elements.
    std::string text(const std::string& element) {
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) fail("unterminated <" + element + ">");
            const char c = s_[pos_];
            // CDATA and comments also begin with '<', so they are tested before the general case,
            // which would take them for a child element.
            if (startsWith("<![CDATA[")) {
                pos_ += 9;
                const std::size_t end = s_.find("]]>", pos_);
                if (end == std::string_view::npos) fail("unterminated CDATA section");
                // Copied as it stands: an "&amp;" inside CDATA stays five characters.
                out.append(s_.substr(pos_, end - pos_));
                pos_ = end + 3;
            } else if (startsWith("<!--")) {
                pos_ += 4;
                // A comment leaves no gap, so "1<!-- x -->2" reads as "12".
                skipPast("-->", "comment");
            } else if (c == '<') {
                if (!atEndTag()) fail("an element inside <" + element + ">");
                // The end tag is consumed here, so callers of text() must not call endTag() for
                // the same element.
                endTag(element);
                return out;
            } else if (c == '&') {
                entity(out);
            } else {
                out += c;
                ++pos_;
            }
        }
    }

    void entity(std::string& out) {
        const std::size_t end = s_.find(';', pos_);
        // The length limit keeps a stray '&' from pairing with a semicolon far away. It leaves
        // room for the longest plain reference, "&#x10FFFF;", whose semicolon is 9 characters on.
        if (end == std::string_view::npos || end - pos_ > 12) fail("malformed entity reference");
        const std::string_view ref = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (ref == "lt") return void(out += '<');
        if (ref == "gt") return void(out += '>');
        if (ref == "amp") return void(out += '&');
        if (ref == "quot") return void(out += '"');
        if (ref == "apos") return void(out += '\'');
        if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            const auto [p, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // The digits must be used up entirely, and zero, surrogates and values past the
            // Unicode range are refused. "&#65;" gives the digits "65" and appends 'A'; "&#6x;"
            // stops at the x and fails.
            if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() &&
                cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                appendUtf8(out, cp);
                return;
            }
        }
        fail("unknown entity &" + std::string(ref) + ";");
    }

    // Expects the start tag already read and returns with the cursor past the matching end tag.
    // Recursion happens only for dict and array, and the depth check keeps it from exhausting the
    // stack.
    PlistValue parseValue(const Tag& tag, int depth) {
        if (depth > limits_.maxDepth) fail("values nested too deeply");
        // Containers count as values but keys do not: a dict with one number in it counts as two.
        if (++values_ > limits_.maxValues) fail("too many values");
        PlistValue v;
        const std::string& n = tag.name;
        if (n == "true" || n == "false") {
            v.type = PlistValue::Type::Boolean;
            // Stored as a number as well, so asNumber() can treat booleans like the numeric types.
            v.number = n == "true" ? 1 : 0;
            if (!tag.selfClosing) {
                if (!trim(text(n)).empty()) fail("<" + n + "> holds text");
            }
            return v;
        }
        if (n == "dict" || n == "array") {
            v.type = n == "dict" ? PlistValue::Type::Dict : PlistValue::Type::Array;
            if (tag.selfClosing) return v;
            for (;;) {
                skipMisc(false);
                if (atEndTag()) break;
                requireElement(n);
                Tag child = startTag();
                if (v.type == PlistValue::Type::Dict) {
                    if (child.name != "key") fail("<" + child.name + "> where a <key> belongs");
                    // Keys and items grow in step, so keys[i] names items[i]. Duplicates are all
                    // kept here, and find() decides between them.
                    v.keys.push_back(child.selfClosing ? std::string() : text("key"));
                    skipMisc(false);
                    requireElement(n);
                    // Checked before startTag(), so that a missing value is reported with the key
                    // it belongs to.
                    if (atEndTag()) fail("key \"" + v.keys.back() + "\" has no value");
                    child = startTag();
                }
                v.items.push_back(parseValue(child, depth + 1));
            }
            endTag(n);
            return v;
        }
        // A self-closing element is the same as an empty one: <string/> is an empty string, while
        // <real/> fails because an empty body is no number.
        const std::string body = tag.selfClosing ? std::string() : text(n);
        if (n == "string") {
            v.type = PlistValue::Type::String;
            // Strings keep their surrounding whitespace; dates and numbers are trimmed.
            v.text = body;
        } else if (n == "date") {
            v.type = PlistValue::Type::Date;
            v.text = std::string(trim(body));
        } else if (n == "data") {
            v.type = PlistValue::Type::Data;
            auto bytes = decodeBase64(body);
            if (!bytes) fail("<data> is not valid base64");
            // The decoded bytes may include zeros, so this text has to be used with its length and
            // not as a C string.
            v.text.assign(bytes->begin(), bytes->end());
        } else if (n == "real" || n == "integer") {
            v.type = n == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
            auto number = parseNumber(trim(body), n == "integer");
            if (!number)
                fail("<" + n + "> holds \"" + std::string(trim(body)).substr(0, 40) + "\"");
            v.number = *number;
        } else {
            fail("unknown element <" + n + ">");
        }
        return v;
    }

    // Between the items of a dict or array only elements may stand.
    void requireElement(const std::string& container) {
        if (pos_ >= s_.size()) fail("unterminated <" + container + ">");
        if (s_[pos_] != '<') fail("text inside <" + container + ">");
    }

    std::string_view s_;
    const PlistLimits& limits_;
    std::size_t pos_ = 0;
    std::size_t values_ = 0;

public:
    // Public and static so that PlistValue::asNumber() reads numeric strings by the same rules.
    // Callers trim first, because whitespace is not skipped here.
    static std::optional<double> parseNumber(std::string_view s, bool integer) {
        if (s.empty()) return std::nullopt;
        // The from_chars family accepts a minus sign but no plus.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double value = 0;
        const auto [p, ec] =
            fromChars(s.data(), s.data() + s.size(), value,
                      integer ? std::chars_format::fixed : std::chars_format::general);
        // The whole text must be a number, so "12px" is refused rather than read as 12.
        if (p != s.data() + s.size()) return std::nullopt;
        if (ec == std::errc::result_out_of_range) {
            // Out of range is not a failure: strtod turns "1e999" into infinity and a tiny value
            // into zero or nearly so. Callers therefore have to expect infinite results.
            value = std::strtod(std::string(s).c_str(), nullptr);  // too large or too small
        } else if (ec != std::errc()) {
            return std::nullopt;
        }
        // An integer may be written with a fraction of zero: "3.0" passes and "3.5" does not.
        if (integer && std::isfinite(value) && value != std::floor(value)) return std::nullopt;
        return value;
    }
};

}  // namespace

const PlistValue* PlistValue::find(std::string_view key) const {
    if (type != Type::Dict) return nullptr;
    // Searches from the back, so the last of several equal keys wins. The pointer leads into items
    // and is valid only while this dict stays alive and unchanged.
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys[i] == key) return &items[i];
    }
    return nullptr;
}

std::optional<double> PlistValue::asNumber() const {
    switch (type) {
        case Type::Real:
        case Type::Integer:
        case Type::Boolean:
            return number;
        case Type::String:
            // Numbers written as strings count too: " 0.5 " gives 0.5, and text that is not a
            // number gives nothing.
            return Parser::parseNumber(trim(text), false);
        default:
            return std::nullopt;
    }
}

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error,
                                     const PlistLimits& limits) {
    try {
        // The parser is a temporary that borrows xml and limits only during this call; the tree it
        // returns holds its own strings.
        return Parser(xml, limits).document();
    } catch (const ParseError& e) {
        // Written only on failure, so on success the caller's string keeps what it held.
        if (error) *error = e.message;
        return std::nullopt;
    }
}

}  // namespace scenekit
