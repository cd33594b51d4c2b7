// The JSON forms of Record and Records. The history of years of records is read on every tap that
// opens a list and written on every change: simdjson reads it (validating the whole text, UTF-8
// included), and the writer appends the members in their fixed order, escaping as an ordered_json
// dump does.
#include <climits>

#include <simdjson.h>

#include "tracking/record.h"

namespace tracking {
namespace {

// ---- writing ----

void appendString(std::string &out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        const char *named = c == '"'    ? "\\\""
                            : c == '\\' ? "\\\\"
                            : c == '\b' ? "\\b"
                            : c == '\f' ? "\\f"
                            : c == '\n' ? "\\n"
                            : c == '\r' ? "\\r"
                            : c == '\t' ? "\\t"
                                        : nullptr;
        if (named) {
            out += named;
        } else {
            const char code[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
            out.append(code, sizeof code);
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

void appendRecord(std::string &out, const Record &r) {
    out += "{\"id\":";
    out += std::to_string(r.id);
    out += ",\"startMil\":";
    appendString(out, r.startMil);
    out += ",\"endMil\":";
    appendString(out, r.endMil);
    out += ",\"hint\":";
    appendString(out, r.hint);
    out += '}';
}

// Text that is not UTF-8 would make the whole stored history unreadable the next time.
std::string checkedText(std::string json) {
    if (!simdjson::validate_utf8(json.data(), json.size()))
        throw RecordError("a record holds text that is not UTF-8; it is not written");
    return json;
}

// ---- reading ----

// Nesting of the stored text, the document's object counted. Deeper text fails rather than being
// walked.
constexpr std::size_t kMaxDepth = 256;

using simdjson::dom::element;
using simdjson::dom::element_type;

[[noreturn]] void fail(const char *what, const char *message) {
    throw RecordError(std::string(what) + ": " + message);
}

// The members of a record; a member that is null reads as absent, unknown members are ignored.
Record toRecord(simdjson::dom::object object, const char *what) {
    Record r;
    for (const auto field : object) {
        const std::string_view key = field.key;
        const element value = field.value;
        if (key == "id") {
            switch (value.type()) {
            case element_type::NULL_VALUE:
                r.id = 0;
                break;
            case element_type::INT64: {
                const std::int64_t id = value.get_int64().value_unsafe();
                if (id < INT32_MIN || id > INT32_MAX)
                    fail(what, "member \"id\" is out of range");
                r.id = std::int32_t(id);
                break;
            }
            case element_type::UINT64: // only integers beyond INT64_MAX come as unsigned
                fail(what, "member \"id\" is out of range");
            default:
                fail(what, "member \"id\" is not an integer");
            }
            continue;
        }
        std::string *text = key == "startMil" ? &r.startMil
                            : key == "endMil" ? &r.endMil
                            : key == "hint"   ? &r.hint
                                              : nullptr;
        if (!text)
            continue;
        if (value.is_null())
            text->clear();
        else if (value.is_string())
            text->assign(value.get_string().value_unsafe());
        else
            fail(what, key == "startMil" ? "member \"startMil\" is not a string"
                       : key == "endMil" ? "member \"endMil\" is not a string"
                                         : "member \"hint\" is not a string");
    }
    return r;
}

// The parsed document's root object. A byte order mark may lead the text.
simdjson::dom::object parseObject(simdjson::dom::parser &parser, std::string_view json, const char *what) {
    if (json.size() >= 3 && json.substr(0, 3) == "\xEF\xBB\xBF")
        json.remove_prefix(3);
    if (parser.max_depth() != kMaxDepth || parser.capacity() < json.size()) {
        if (parser.allocate(std::max(json.size(), parser.capacity()), kMaxDepth))
            fail(what, "no memory to read it");
    }
    element root;
    if (const auto error = parser.parse(json.data(), json.size()).get(root)) {
        if (error == simdjson::DEPTH_ERROR)
            fail(what, "nested too deeply");
        fail(what, (std::string("not valid JSON (") + simdjson::error_message(error) + ")").c_str());
    }
    simdjson::dom::object object;
    if (root.get_object().get(object))
        fail(what, "not a JSON object");
    return object;
}

// One parser for every read: its buffers, sized for the history, are kept between reads. The
// system reads from the main thread only.
simdjson::dom::parser &sharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

} // namespace

std::string toJson(const Record &record) {
    std::string out;
    appendRecord(out, record);
    return checkedText(std::move(out));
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
    return checkedText(std::move(out));
}

Record recordFromJson(std::string_view json) {
    return toRecord(parseObject(sharedParser(), json, "record"), "record");
}

Records recordsFromJson(std::string_view json) {
    const char *what = "history";
    Records history;
    for (const auto field : parseObject(sharedParser(), json, what)) {
        if (field.key != "records")
            continue;
        // A repeated member: the last one counts, as for a JSON tree.
        history.records.clear();
        if (field.value.is_null())
            continue;
        simdjson::dom::array list;
        if (field.value.get_array().get(list))
            fail(what, "member \"records\" is not an array");
        history.records.reserve(list.size());
        for (const element e : list) {
            simdjson::dom::object object;
            if (e.get_object().get(object))
                fail(what, "a record is not a JSON object");
            history.records.push_back(toRecord(object, what));
        }
    }
    return history;
}

} // namespace tracking
