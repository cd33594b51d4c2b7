#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/log.h"

namespace todo {

// A record that prepares itself before it is mapped to JSON and after it is read back.
template <class T>
concept SerializationCallbackReceiver = requires(T &t) {
    t.OnBeforeSerialize();
    t.OnAfterDeserialize();
};

template <class... Ts> class Serialization;

// A list as the JSON mapper writes it: {"type":"list","target":[...]}.
template <class T> class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    std::string type = "list";
    std::vector<T> target;

    std::vector<T> ToList() const { return target; }

    void OnBeforeSerialize() {
        if constexpr (SerializationCallbackReceiver<T>) {
            for (T &t : target)
                t.OnBeforeSerialize();
        }
    }
    void OnAfterDeserialize() {
        if constexpr (SerializationCallbackReceiver<T>) {
            for (T &t : target)
                t.OnAfterDeserialize();
        }
    }
};

// A dictionary as two parallel lists: {"keys":[...],"values":[...]}. Before mapping, the dictionary
// (in key order) is written into the lists; after reading, it is rebuilt from them, pairing entries
// in order up to the shorter list.
template <class TKey, class TValue> class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> dict) : target(std::move(dict)) {}

    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;

    std::map<TKey, TValue> ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto &[k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        target.clear();
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i)
            target.emplace(keys[i], values[i]);
    }
};

template <class T> void to_json(nlohmann::ordered_json &j, const Serialization<T> &s) {
    j = nlohmann::ordered_json{{"type", s.type}, {"target", s.target}};
}

template <class T> void from_json(const nlohmann::ordered_json &j, Serialization<T> &s) {
    s.type = j.value("type", std::string("list"));
    s.target = j.value("target", std::vector<T>{});
}

template <class TKey, class TValue>
void to_json(nlohmann::ordered_json &j, const Serialization<TKey, TValue> &s) {
    j = nlohmann::ordered_json{{"keys", s.keys}, {"values", s.values}};
}

template <class TKey, class TValue>
void from_json(const nlohmann::ordered_json &j, Serialization<TKey, TValue> &s) {
    s.keys = j.value("keys", std::vector<TKey>{});
    s.values = j.value("values", std::vector<TValue>{});
}

// The object-to-JSON mapper: compact JSON text of a record, calling its OnBeforeSerialize first.
template <class T> std::string ToJson(T &record) {
    if constexpr (SerializationCallbackReceiver<T>)
        record.OnBeforeSerialize();
    return nlohmann::ordered_json(record).dump();
}

// The record read from JSON text, with its OnAfterDeserialize called; nothing (and a warning in the
// log) when the text is not JSON of the record's shape.
template <class T> std::optional<T> FromJson(const std::string &text) {
    try {
        T record = nlohmann::ordered_json::parse(text).template get<T>();
        if constexpr (SerializationCallbackReceiver<T>)
            record.OnAfterDeserialize();
        return record;
    } catch (const nlohmann::json::exception &e) {
        toolkit::Log::warning(QStringLiteral("Cannot read JSON: %1").arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

} // namespace todo
