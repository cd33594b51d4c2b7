#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace Gravelmoor {

// A service's answer as a JSON object. Anything else comes back as a non-object (discarded) value,
// with error (if given) saying whether the body was not JSON or not an object.
inline nlohmann::json ParseAnswerObject(const QByteArray &body, QString *error) {
    nlohmann::json doc = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (error && !doc.is_object())
        *error = doc.is_discarded() ? QStringLiteral("the answer is not JSON")
                                    : QStringLiteral("the answer is not a JSON object");
    return doc;
}

// The member key of o when it is a number; false (out untouched) when absent or of another kind,
// so one odd member never costs the whole answer.
inline bool TakeNumber(const nlohmann::json &o, const char *key, double &out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return false;
    out = it->get<double>();
    return true;
}

} // namespace Gravelmoor
