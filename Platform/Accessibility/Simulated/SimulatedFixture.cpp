#include "Platform/Accessibility/Simulated/SimulatedFixture.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <limits>
#include <vector>

namespace Platform {

namespace {
using Json = nlohmann::json;
using Kind = DecodingError::Kind;

QRectF rect(const JsonReader &place) {
    const std::vector<double> v = place.numbers(4);
    return QRectF(v[0], v[1], v[2], v[3]);
}

// Attribute values wait until every element exists, so they may name any of them.
struct PendingAttribute {
    AXUIElement element;
    QString name;
    JsonReader value;
};

class FixtureLoader {
public:
    explicit FixtureLoader(SimulatedDesktop &desktop) : m_desktop(desktop) {}

    void load(const JsonReader &root) {
        root.object({"cellSize", "trusted", "frontmost", "applications", "script"});
        if (root.has("cellSize")) {
            const std::vector<double> cell = root["cellSize"].numbers(2);
            m_desktop.setCellSize(QSizeF(cell[0], cell[1]));
        }
        if (root.has("trusted"))
            m_desktop.setTrusted(root["trusted"].boolean());
        QSet<pid_t> pids;
        for (const JsonReader &application : root["applications"].array())
            pids.insert(loadApplication(application));
        for (const PendingAttribute &pending : m_attributes)
            m_desktop.setAttribute(pending.element, pending.name, attributeValue(pending.value));
        if (root.has("frontmost")) {
            const JsonReader frontmost = root["frontmost"];
            const auto pid = pid_t(frontmost.integer(1, std::numeric_limits<pid_t>::max()));
            if (!pids.contains(pid))
                frontmost.fail(Kind::DataCorrupted, QStringLiteral("no application has pid %1").arg(pid));
            m_desktop.activate(pid);
        }
        if (root.has("script"))
            m_desktop.setScript(script(root["script"], pids));
    }

private:
    pid_t loadApplication(const JsonReader &place) {
        place.object({"pid", "bundleIdentifier", "name", "finishedLaunching", "hidden", "focused", "windows"});
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid_t(place["pid"].integer(1, std::numeric_limits<pid_t>::max()));
        if (m_desktop.runningApplication(facts.pid))
            place["pid"].fail(Kind::DataCorrupted, QStringLiteral("pid %1 is used twice").arg(facts.pid));
        if (place.has("bundleIdentifier"))
            facts.bundleIdentifier = place["bundleIdentifier"].string();
        if (place.has("name"))
            facts.name = place["name"].string();
        if (place.has("finishedLaunching"))
            facts.finishedLaunching = place["finishedLaunching"].boolean();
        if (place.has("hidden"))
            facts.hidden = place["hidden"].boolean();
        const AXUIElement application = m_desktop.launchApplication(facts);
        if (place.has("windows")) {
            for (const JsonReader &window : place["windows"].array()) {
                window.object(elementKeys() + QStringList{"number"});
                if (window.has("role"))
                    window["role"].fail(Kind::DataCorrupted, QStringLiteral("a window's role is AXWindow"));
                const auto number = uint32_t(window["number"].integer(0, std::numeric_limits<uint32_t>::max()));
                const QRectF frame = window.has("frame") ? rect(window["frame"]) : QRectF();
                loadElement(window, m_desktop.addWindow(application, number, frame));
            }
        }
        if (place.has("focused")) {
            const JsonReader focused = place["focused"];
            const auto element = m_desktop.element(focused.string());
            if (!element || m_desktop.getPid(*element).value != facts.pid)
                focused.fail(Kind::DataCorrupted, QStringLiteral("no element of this application has that id"));
            m_desktop.focusElement(*element);
        }
        return facts.pid;
    }

    static QStringList elementKeys() {
        return {"role",         "id",      "frame",      "text",    "selection", "markerSelection",
                "scrollOffset", "actions", "attributes", "children"};
    }

    void loadChild(const JsonReader &place, const AXUIElement &parent) {
        place.object(elementKeys());
        const QString role = place.has("role") ? place["role"].string() : QString();
        if (place.has("role") && role.isEmpty())
            place["role"].fail(Kind::DataCorrupted, QStringLiteral("leave the role out for an element without one"));
        loadElement(place, m_desktop.addElement(parent, role));
    }

    void loadElement(const JsonReader &place, const AXUIElement &element) {
        if (place.has("id")) {
            const QString id = place["id"].string();
            if (m_desktop.element(id))
                place["id"].fail(Kind::DataCorrupted, QStringLiteral("id \"%1\" is used twice").arg(id));
            m_desktop.nameElement(element, id);
        }
        if (place.has("frame"))
            m_desktop.setFrame(element, rect(place["frame"]));
        if (place.has("text"))
            m_desktop.setText(element, place["text"].string());
        if (place.has("selection")) {
            const std::vector<JsonReader> range = place["selection"].array();
            if (range.size() != 2)
                place["selection"].fail(Kind::DataCorrupted, QStringLiteral("expected [location, length]"));
            m_desktop.selectText(element, TextRange{range[0].integer(), range[1].integer()});
        }
        if (place.has("markerSelection")) {
            const std::vector<JsonReader> ends = place["markerSelection"].array();
            if (ends.size() != 2)
                place["markerSelection"].fail(Kind::DataCorrupted, QStringLiteral("expected [start, end]"));
            m_desktop.selectTextMarkers(element, ends[0].integer(), ends[1].integer());
        }
        if (place.has("scrollOffset"))
            m_desktop.setScrollOffset(element, place["scrollOffset"].number());
        if (place.has("actions")) {
            QStringList actions;
            for (const JsonReader &action : place["actions"].array())
                actions.append(action.string());
            m_desktop.setActions(element, actions);
        }
        if (place.has("attributes"))
            for (const auto &[name, value] : place["attributes"].entries())
                m_attributes.push_back({element, name, value});
        if (place.has("children"))
            for (const JsonReader &child : place["children"].array())
                loadChild(child, element);
    }

    // step = { "after": milliseconds, and one of "activate": pid | "focus": element id |
    //          "type": { "element": id, "text": the element's new text } }
    std::vector<SimulatedDesktop::ScriptStep> script(const JsonReader &place, const QSet<pid_t> &pids) const {
        std::vector<SimulatedDesktop::ScriptStep> steps;
        for (const JsonReader &step : place.array()) {
            step.object({"after", "activate", "focus", "type"});
            const auto after = std::chrono::milliseconds(step.has("after") ? step["after"].integer(0, 3600000) : 0);
            const int actions = int(step.has("activate")) + int(step.has("focus")) + int(step.has("type"));
            if (actions != 1)
                step.fail(Kind::DataCorrupted, QStringLiteral("a step does one of activate, focus and type"));
            if (step.has("activate")) {
                const auto pid = pid_t(step["activate"].integer(1, std::numeric_limits<pid_t>::max()));
                if (!pids.contains(pid))
                    step["activate"].fail(Kind::DataCorrupted, QStringLiteral("no application has pid %1").arg(pid));
                steps.push_back({after, [pid](SimulatedDesktop &desktop) { desktop.activate(pid); }});
            } else if (step.has("focus")) {
                const AXUIElement element = namedElement(step["focus"]);
                steps.push_back({after, [element](SimulatedDesktop &desktop) { desktop.focusElement(element); }});
            } else {
                const JsonReader typing = step["type"];
                typing.object({"element", "text"});
                const AXUIElement element = namedElement(typing["element"]);
                const QString text = typing["text"].string();
                steps.push_back(
                    {after, [element, text](SimulatedDesktop &desktop) { desktop.changeValue(element, text); }});
            }
        }
        return steps;
    }

    AXUIElement namedElement(const JsonReader &place) const {
        const auto element = m_desktop.element(place.string());
        if (!element)
            place.fail(Kind::DataCorrupted, QStringLiteral("no element has that id"));
        return *element;
    }

    AXAttributeValue attributeValue(const JsonReader &place) const {
        const Json &json = place.json();
        if (json.is_null())
            return {};
        if (json.is_string())
            return place.string();
        if (json.is_boolean())
            return place.boolean();
        if (json.is_number_integer())
            return place.integer();
        if (json.is_number())
            return place.number();
        if (json.is_array()) {
            AXAttributeValue::List list;
            for (const JsonReader &item : place.array())
                list.push_back(attributeValue(item));
            return list;
        }
        if (json.size() != 1)
            place.fail(Kind::DataCorrupted, QStringLiteral("a typed value has exactly one key"));
        place.object({"url", "point", "size", "rect", "range", "element", "attributedString", "data"});
        if (place.has("url"))
            return QUrl(place["url"].string());
        if (place.has("point")) {
            const std::vector<double> v = place["point"].numbers(2);
            return AXValue(QPointF(v[0], v[1]));
        }
        if (place.has("size")) {
            const std::vector<double> v = place["size"].numbers(2);
            return AXValue(QSizeF(v[0], v[1]));
        }
        if (place.has("rect"))
            return AXValue(rect(place["rect"]));
        if (place.has("range")) {
            const std::vector<JsonReader> range = place["range"].array();
            if (range.size() != 2)
                place["range"].fail(Kind::DataCorrupted, QStringLiteral("expected [location, length]"));
            return AXValue(TextRange{range[0].integer(), range[1].integer()});
        }
        if (place.has("element"))
            return namedElement(place["element"]);
        if (place.has("attributedString"))
            return AXAttributedString{place["attributedString"].string()};
        return QByteArray::fromBase64(place["data"].string().toLatin1());
    }

    SimulatedDesktop &m_desktop;
    std::vector<PendingAttribute> m_attributes;
};
}  // namespace

void loadSimulatedFixture(const QString &path, SimulatedDesktop &desktop) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SimulatedFixtureError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    const Result<Json> document = parseJson(bytes);
    try {
        if (!document)
            throw DecodingError(Kind::DataCorrupted, {}, QStringLiteral("not valid JSON"));
        FixtureLoader(desktop).load(JsonReader(*document));
        desktop.resetRequestCounts();
    } catch (const DecodingError &error) {
        throw SimulatedFixtureError(path + QStringLiteral(": ") + error.description());
    }
}

}  // namespace Platform
