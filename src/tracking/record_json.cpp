// The JSON forms of Record and Records. The history of years of records is read and written on
// every change, so both directions work without a JSON tree: the writer appends text in the fixed
// member order (as an ordered_json dump would), the reader goes once over the text into the records
// and checks the grammar and the shape as it goes.
#include <charconv>
#include <climits>

#include "tracking/record.h"

namespace tracking {
namespace {

// ---- writing ----

void appendString(std::string &out, std::string_view s) {
    static const char *hex = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

void appendRecord(std::string &out, const Record &r) {
    char id[16];
    const auto end = std::to_chars(id, id + sizeof id, r.id).ptr;
    out += "{\"id\":";
    out.append(id, end);
    out += ",\"startMil\":";
    appendString(out, r.startMil);
    out += ",\"endMil\":";
    appendString(out, r.endMil);
    out += ",\"hint\":";
    appendString(out, r.hint);
    out += '}';
}

// ---- reading ----

// A strict JSON reader (RFC 8259, UTF-8) for the two shapes. Unknown members are checked and
// skipped whatever they hold; the members of a record must have their types, or be null, which
// reads as absent. Any fault throws RecordError naming it.
class Reader {
public:
    Reader(std::string_view text, const char *what)
        : p(text.data()), end(text.data() + text.size()), what(what) {
        // A byte order mark may lead the text.
        if (end - p >= 3 && std::string_view(p, 3) == "\xEF\xBB\xBF")
            p += 3;
    }

    Record readRecordDocument() {
        ws();
        if (!peek('{'))
            fail("not a JSON object");
        Record r = readRecord();
        finish();
        return r;
    }

    Records readHistoryDocument() {
        Records history;
        ws();
        if (!peek('{'))
            fail("not a JSON object");
        object([&](std::string_view key) {
            if (key != "records")
                return skipValue(0);
            if (literal("null"))
                return;
            if (!peek('['))
                fail("member \"records\" is not an array");
            ++p;
            ws();
            if (take(']'))
                return;
            for (;;) {
                ws();
                if (!peek('{'))
                    fail("a record is not a JSON object");
                history.records.push_back(readRecord());
                ws();
                if (take(']'))
                    break;
                expect(',');
            }
        });
        finish();
        return history;
    }

private:
    static constexpr int kMaxDepth = 256; // nesting of skipped values

    [[noreturn]] void fail(const char *message) const {
        throw RecordError(std::string(what) + ": " + message);
    }
    [[noreturn]] void invalid() const { fail("not valid JSON"); }

    void ws() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }
    bool peek(char c) const { return p < end && *p == c; }
    bool take(char c) {
        if (!peek(c))
            return false;
        ++p;
        return true;
    }
    void expect(char c) {
        ws();
        if (!take(c))
            invalid();
    }
    bool literal(std::string_view word) {
        if (std::size_t(end - p) >= word.size() && std::string_view(p, word.size()) == word) {
            p += word.size();
            return true;
        }
        return false;
    }
    void finish() {
        ws();
        if (p != end)
            invalid();
    }

    // An object at p; calls member(key) with p at the member's value (blanks skipped), which must
    // consume it.
    template <class F> void object(F &&member) {
        ++p; // '{'
        ws();
        if (take('}'))
            return;
        std::string key;
        for (;;) {
            ws();
            if (!peek('"'))
                invalid();
            key.clear();
            readString(&key);
            expect(':');
            ws();
            member(std::string_view(key));
            ws();
            if (take('}'))
                return;
            expect(',');
        }
    }

    Record readRecord() {
        Record r;
        object([&](std::string_view key) {
            if (key == "id")
                readId(r);
            else if (key == "startMil")
                readText(r.startMil, "member \"startMil\" is not a string");
            else if (key == "endMil")
                readText(r.endMil, "member \"endMil\" is not a string");
            else if (key == "hint")
                readText(r.hint, "member \"hint\" is not a string");
            else
                skipValue(0);
        });
        return r;
    }

    void readText(std::string &out, const char *typeError) {
        if (literal("null")) {
            out.clear();
            return;
        }
        if (!peek('"')) {
            skipValue(0); // a broken value is reported as such first
            fail(typeError);
        }
        out.clear();
        readString(&out);
    }

    void readId(Record &r) {
        if (literal("null")) {
            r.id = 0;
            return;
        }
        const char *start = p;
        bool integral = false;
        if (!readNumber(&integral)) {
            skipValue(0);
            fail("member \"id\" is not an integer");
        }
        if (!integral)
            fail("member \"id\" is not an integer");
        long long v = 0;
        const auto [stop, ec] = std::from_chars(start, p, v);
        if (ec != std::errc() || stop != p || v < INT32_MIN || v > INT32_MAX)
            fail("member \"id\" is out of range");
        r.id = std::int32_t(v);
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; false (p unchanged) when no number starts here.
    bool readNumber(bool *integral) {
        const char *q = p;
        auto digit = [&](const char *at) { return at < end && *at >= '0' && *at <= '9'; };
        if (q < end && *q == '-')
            ++q;
        if (!digit(q)) {
            if (q != p)
                invalid(); // a lone minus
            return false;
        }
        if (*q == '0')
            ++q;
        else
            while (digit(q))
                ++q;
        *integral = true;
        if (q < end && *q == '.') {
            ++q;
            if (!digit(q))
                invalid();
            while (digit(q))
                ++q;
            *integral = false;
        }
        if (q < end && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < end && (*q == '+' || *q == '-'))
                ++q;
            if (!digit(q))
                invalid();
            while (digit(q))
                ++q;
            *integral = false;
        }
        p = q;
        return true;
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    unsigned readHex4() {
        if (end - p < 4)
            invalid();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(p[i]);
            if (h < 0)
                invalid();
            v = v << 4 | unsigned(h);
        }
        p += 4;
        return v;
    }

    static void appendUtf8(std::string &out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // The length of the valid UTF-8 sequence at q (RFC 3629), 0 when it is not one.
    std::size_t utf8Length(const char *q) const {
        const auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(q[i]); };
        const auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return q + i < end && b(i) >= lo && b(i) <= hi;
        };
        const unsigned c = b(0);
        if (c >= 0xC2 && c <= 0xDF)
            return cont(1) ? 2 : 0;
        if (c == 0xE0)
            return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED)
            return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (c == 0xF0)
            return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3)
            return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4)
            return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    // A string at p ('"'); its UTF-8 text goes to out unless out is null.
    void readString(std::string *out) {
        ++p; // '"'
        for (;;) {
            const char *run = p;
            while (p < end) {
                const auto c = static_cast<unsigned char>(*p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++p;
            }
            if (out)
                out->append(run, p);
            if (p >= end)
                invalid();
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return;
            }
            if (c < 0x20)
                invalid();
            if (c >= 0x80) {
                const std::size_t n = utf8Length(p);
                if (!n)
                    invalid();
                if (out)
                    out->append(p, n);
                p += n;
                continue;
            }
            // An escape.
            ++p;
            if (p >= end)
                invalid();
            const char e = *p++;
            char plain = 0;
            switch (e) {
            case '"':
                plain = '"';
                break;
            case '\\':
                plain = '\\';
                break;
            case '/':
                plain = '/';
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                unsigned cp = readHex4();
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    invalid(); // a low surrogate alone
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
                        invalid();
                    p += 2;
                    const unsigned low = readHex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        invalid();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out)
                    appendUtf8(*out, cp);
                continue;
            }
            default:
                invalid();
            }
            if (out)
                *out += plain;
        }
    }

    // Checks and passes over any value at p.
    void skipValue(int depth) {
        if (depth > kMaxDepth)
            fail("nested too deeply");
        if (p >= end)
            invalid();
        switch (*p) {
        case '{':
            object([&](std::string_view) { skipValue(depth + 1); });
            return;
        case '[':
            ++p;
            ws();
            if (take(']'))
                return;
            for (;;) {
                ws();
                skipValue(depth + 1);
                ws();
                if (take(']'))
                    return;
                expect(',');
            }
        case '"':
            readString(nullptr);
            return;
        default: {
            if (literal("true") || literal("false") || literal("null"))
                return;
            bool integral = false;
            if (!readNumber(&integral))
                invalid();
        }
        }
    }

    const char *p;
    const char *end;
    const char *what;
};

} // namespace

std::string toJson(const Record &record) {
    std::string out;
    appendRecord(out, record);
    return out;
}

std::string toJson(const Records &history) {
    std::string out;
    std::size_t size = 16;
    for (const Record &r : history.records)
        size += 48 + r.startMil.size() + r.endMil.size() + r.hint.size();
    out.reserve(size);
    out += "{\"records\":[";
    for (std::size_t i = 0; i < history.records.size(); ++i) {
        if (i)
            out += ',';
        appendRecord(out, history.records[i]);
    }
    out += "]}";
    return out;
}

Record recordFromJson(std::string_view json) {
    return Reader(json, "record").readRecordDocument();
}

Records recordsFromJson(std::string_view json) {
    return Reader(json, "history").readHistoryDocument();
}

} // namespace tracking
