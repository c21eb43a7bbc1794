#include "OVCore/CheckerRule.h"

#include "OVCore/impl/Coding.h"
#include "OVCore/impl/DumpText.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

QString TextDiff::dumpText(int indent) const {
    const QString prefix = indentation(indent);
    return prefix + QStringLiteral("added: ") + dumpedOrNil(added) + u'\n' + prefix + QStringLiteral("removed: ") +
           dumpedOrNil(removed) + u'\n' + prefix + QStringLiteral("count: ") + dumpedOrNil(count) + u'\n' + prefix +
           QStringLiteral("value: ") + dumpedOrNil(value);
}

QString CheckerRule::dumpText(int indent) const {
    const QString prefix = indentation(indent);
    QString text = prefix + QStringLiteral("ID: ") + id + u'\n';
    text += prefix + QStringLiteral("description: ") + description + u'\n';
    text += prefix + QStringLiteral("issueType: ") + issueType + u'\n';
    text += prefix + QStringLiteral("isPremium: ") + dumpedOrNil(isPremium) + u'\n';
    text += prefix + QStringLiteral("category: ") + (category ? category->name : QStringLiteral("nil")) +
            QStringLiteral(" id: ") + (category ? category->id : QStringLiteral("nil")) + QStringLiteral(" \n");
    text += prefix + QStringLiteral("textDiffs:\n");
    if (!textDiffs)
        return text + QStringLiteral("nil");
    QStringList diffs;
    for (const TextDiff &diff : *textDiffs)
        diffs << diff.dumpText(indent + 1);
    return text + diffs.join(u'\n');
}

void to_json(nlohmann::json &json, const Category &category) {
    json = {{"id", encoded(category.id)}, {"name", encoded(category.name)}};
}

void decode(const JsonReader &reader, Category &category) {
    reader.object();
    category.id = member<QString>(reader, QStringLiteral("id"));
    category.name = member<QString>(reader, QStringLiteral("name"));
}

void to_json(nlohmann::json &json, const RuleURL &url) { json = {{"value", encoded(url.value)}}; }

void decode(const JsonReader &reader, RuleURL &url) {
    reader.object();
    url.value = member<QString>(reader, QStringLiteral("value"));
}

void to_json(nlohmann::json &json, const TextDiff &diff) {
    json = nlohmann::json::object();
    encodeIfPresent(json, "added", diff.added);
    encodeIfPresent(json, "removed", diff.removed);
    encodeIfPresent(json, "count", diff.count);
    encodeIfPresent(json, "value", diff.value);
}

void decode(const JsonReader &reader, TextDiff &diff) {
    reader.object();
    diff = TextDiff{};
    diff.added = optionalMember<bool>(reader, QStringLiteral("added"));
    diff.removed = optionalMember<bool>(reader, QStringLiteral("removed"));
    diff.count = optionalMember<std::int64_t>(reader, QStringLiteral("count"));
    diff.value = optionalMember<QString>(reader, QStringLiteral("value"));
}

void to_json(nlohmann::json &json, const CheckerRule &rule) {
    json = {
        {"id", encoded(rule.id)}, {"description", encoded(rule.description)}, {"issueType", encoded(rule.issueType)}};
    encodeIfPresent(json, "importanceScore", rule.importanceScore);
    encodeIfPresent(json, "showInline", rule.showInline);
    encodeIfPresent(json, "urls", rule.urls);
    encodeIfPresent(json, "category", rule.category);
    encodeIfPresent(json, "textDiffs", rule.textDiffs);
    encodeIfPresent(json, "isPremium", rule.isPremium);
    encodeIfPresent(json, "tags", rule.tags);
}

void decode(const JsonReader &reader, CheckerRule &rule) {
    reader.object();
    rule.id = member<QString>(reader, QStringLiteral("id"));
    rule.importanceScore = optionalMember<double>(reader, QStringLiteral("importanceScore"));
    rule.showInline = optionalMember<bool>(reader, QStringLiteral("showInline"));
    rule.description = member<QString>(reader, QStringLiteral("description"));
    rule.issueType = member<QString>(reader, QStringLiteral("issueType"));
    rule.urls = optionalMember<QList<RuleURL>>(reader, QStringLiteral("urls"));
    rule.category = optionalMember<Category>(reader, QStringLiteral("category"));
    rule.textDiffs = optionalMember<QList<TextDiff>>(reader, QStringLiteral("textDiffs"));
    rule.isPremium = optionalMember<bool>(reader, QStringLiteral("isPremium"));
    rule.tags = optionalMember<QStringList>(reader, QStringLiteral("tags"));
}

}  // namespace OVCore
