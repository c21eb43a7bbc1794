// The Text interface's parameterised answers: a range's string and bounds, and lines.
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiFlatTextBoxes.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {
// One parameterised question to an object's Text.
struct TextQuery {
    AtSpiReader &reader;
    const AtSpiReached &reached;
    AtspiText *text;
    const AtSpiTextUnits &units;
    const AXAttributeValue &parameter;

    int64_t length() const { return units.text().size(); }
    // The range asked for, inside the text.
    TextRange range() const {
        const auto asked = rangeParameter(parameter);
        if (!asked || !lies(*asked, length()))
            throw AtSpiFailure{AXError::illegalArgument};
        return *asked;
    }
    // The line or index asked for.
    int64_t number() const {
        const int64_t *asked = parameter.get<int64_t>();
        if (!asked || *asked < 0)
            throw AtSpiFailure{AXError::illegalArgument};
        return *asked;
    }
};
using TextAnswer = AXAttributeValue (*)(const TextQuery &);

QRectF characterExtents(const TextQuery &query, int64_t offset) {
    GError *error = nullptr;
    const auto coordinates = AtspiCoordType(query.reader.coordinateType(query.reached.object));
    AtspiRect *rect = atspi_text_get_character_extents(query.text, int(offset), coordinates, &error);
    query.reader.check(error);
    return query.reader.screenRect(query.reached.object, rect);
}

// Whether the range holds no right-to-left character (nor a direction control that could give
// it one), so that on one line its characters follow each other from left to right.
bool runsLeftToRight(const TextQuery &query, TextRange characters) {
    const TextRange units = query.units.toUtf16(characters);
    for (const char32_t character : QStringView(query.units.text()).mid(units.location, units.length).toUcs4()) {
        switch (QChar::direction(character)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirPDF:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// GTK 4.18 answers right-to-left characters an empty box: a run of them lies between the
// nearest characters on its line that answer one, or the field's edge where none does.
QRectF betweenAnsweringNeighbours(const TextQuery &query, TextRange run) {
    const QString &text = query.units.text();
    const auto onTheLine = [&](int64_t offset) {
        return offset >= 0 && offset < query.units.characterCount() && text.at(query.units.toUtf16(offset)) != u'\n';
    };
    const auto nearest = [&](int64_t from, int step) -> std::optional<QRectF> {
        for (int64_t offset = from; onTheLine(offset) && std::abs(offset - from) < 64; offset += step)
            if (const QRectF character = characterExtents(query, offset); !character.isNull())
                return character;
        return std::nullopt;
    };
    const std::optional<QRectF> before = nearest(run.location - 1, -1);
    std::optional<QRectF> after = nearest(run.location + run.length, 1);
    if (before && after && !qFuzzyCompare(before->top(), after->top()))
        after.reset();  // wrapped onto the next line
    if (!before && !after)
        return {};
    const QRectF field = query.reader.extents(query.reached.object).value_or(QRectF());
    const QRectF &line = before ? *before : *after;
    const double start = before ? before->right() : field.left();
    const double end = after ? after->left() : field.right();
    return QRectF(QPointF(std::min(start, end), line.top()), QPointF(std::max(start, end), line.bottom()));
}

// Where a toolkit answers no range extents, or empty ones: the union of the characters'
// extents, at most the first 64 and the last. A left-to-right range whose first and last
// characters share a line lies between them: two requests, not one a character.
QRectF characterUnion(const TextQuery &query, TextRange characters) {
    const int64_t last = characters.location + characters.length - 1;
    if (characters.length > 2 && runsLeftToRight(query, characters)) {
        const QRectF first = characterExtents(query, characters.location);
        const QRectF end = characterExtents(query, last);
        if (qFuzzyCompare(first.top(), end.top()) && qFuzzyCompare(first.height(), end.height()) &&
            end.left() >= first.left())
            return first.united(end);
    }
    QRectF united;
    std::optional<TextRange> unanswered;
    for (int64_t offset = characters.location; offset <= last; ++offset) {
        if (offset - characters.location >= 64)
            offset = last;
        const QRectF character = characterExtents(query, offset);
        if (character.isNull())
            unanswered = TextRange{unanswered ? unanswered->location : offset,
                                   offset - (unanswered ? unanswered->location : offset) + 1};
        united = united.united(character);
    }
    return unanswered ? united.united(betweenAnsweringNeighbours(query, *unanswered)) : united;
}

// Qt's extents reach one character past the end, its character extents too: one character
// ends where the next begins on its line.
QRectF oneCharacterUpToTheNext(const TextQuery &query, int64_t offset) {
    QRectF character = characterExtents(query, offset);
    if (offset + 1 < query.units.characterCount()) {
        const QRectF next = characterExtents(query, offset + 1);
        if (qFuzzyCompare(next.top(), character.top()) && next.left() >= character.left())
            character.setRight(next.left());
    }
    return character;
}

TextRange lineAt(const TextQuery &query, int64_t offset);
std::optional<TextRange> lineAfter(const TextQuery &query, TextRange current);

QRectF answeredBounds(const TextQuery &query, TextRange characters) {
    const AtSpiToolkit &toolkit = query.reader.toolkit(query.reached.object);
    // An empty range is a caret: the character's extents, zero wide.
    if (characters.length == 0) {
        QRectF caret = characterExtents(query, characters.location);
        caret.setWidth(0);
        return caret;
    }
    if (toolkit.rangeEndsOnePastEnd && characters.length == 1)
        return oneCharacterUpToTheNext(query, characters.location);
    if (!toolkit.answersRangeExtents)
        return characterUnion(query, characters);
    const int64_t end = characters.location + characters.length - (toolkit.rangeEndsOnePastEnd ? 1 : 0);
    GError *error = nullptr;
    const auto coordinates = AtspiCoordType(query.reader.coordinateType(query.reached.object));
    AtspiRect *extents =
        atspi_text_get_range_extents(query.text, int(characters.location), int(end), coordinates, &error);
    query.reader.check(error);
    const QRectF rect = query.reader.screenRect(query.reached.object, extents);
    if (rect.height() <= 0 || rect.width() <= 0) {
        const QRectF united = characterUnion(query, characters);
        if (united.height() > 0)
            return united;
    }
    return rect;
}

// Lines: stepping through the line boundaries from the start.
TextRange lineAt(const TextQuery &query, int64_t offset) {
    GError *error = nullptr;
    const int character = int(query.units.toCharacters(offset));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    AtspiTextRange *line = atspi_text_get_text_at_offset(query.text, character, ATSPI_TEXT_BOUNDARY_LINE_START, &error);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (error && axErrorForAtSpiMessage(QString::fromUtf8(error->message)) == AXError::failure) {
        // GTK 4.18 refuses it for its text view, and answers only the newer call (whose lines
        // leave the line feed out).
        g_clear_error(&error);
        if (line)
            g_free(line->content);
        g_free(line);
        line = atspi_text_get_string_at_offset(query.text, character, ATSPI_TEXT_GRANULARITY_LINE, &error);
    }
    query.reader.check(error);
    const TextRange found = query.units.toUtf16(TextRange{line->start_offset, line->end_offset - line->start_offset});
    g_free(line->content);
    g_free(line);
    return found;
}

// The line after `current`: toolkits that leave the line feed out of a line (Qt) answer the
// same line at its end, so the search moves on past it.
std::optional<TextRange> lineAfter(const TextQuery &query, TextRange current) {
    for (int64_t next = current.location + current.length; next < query.length(); ++next) {
        const TextRange candidate = lineAt(query, next);
        if (candidate.location > current.location && candidate.location >= next - 1)
            return candidate;
    }
    return std::nullopt;
}

// A box without height (KTextEditor's) placed from what its toolkit answers right: the element's
// extents, the line's first character and the distance to the next line, else the line before.
QRectF flatBoxPlaced(const TextQuery &query, TextRange characters, const QRectF &answered) {
    AtSpiFlatTextFacts facts;
    facts.answered = answered;
    facts.element = query.reader.extents(query.reached.object).value_or(QRectF());
    facts.characters = int(characters.length);
    const TextRange line = lineAt(query, query.units.toUtf16(characters.location));
    if (line.location < 0 || line.location > query.length())
        return placeFlatTextBox(facts);
    const auto lineTop = [&](const TextRange &which) {
        return characterExtents(query, query.units.toCharacters(which.location));
    };
    facts.lineStart = lineTop(line);
    if (const std::optional<TextRange> next = lineAfter(query, line))
        facts.lineSpacing = lineTop(*next).top() - facts.lineStart->top();
    // An empty last line may answer its start at the top of the view (KTextEditor's, until
    // something is typed there).
    if ((!facts.lineSpacing || *facts.lineSpacing <= 0) && line.location > 0)
        facts.lineSpacing = facts.lineStart->top() - lineTop(lineAt(query, line.location - 1)).top();
    if (!facts.lineSpacing || *facts.lineSpacing <= 0) {
        const TextRange lineCharacters = query.units.toCharacters(line);
        const QRectF whole = lineCharacters.length > 0 ? answeredBounds(query, lineCharacters) : QRectF();
        if (whole.width() > 0)
            facts.lineAdvance = whole.width() / double(lineCharacters.length);
    }
    return placeFlatTextBox(facts);
}

QRectF rangeBounds(const TextQuery &query, TextRange characters) {
    const QRectF answered = answeredBounds(query, characters);
    return answered.height() > 0 ? answered : flatBoxPlaced(query, characters, answered);
}

AXAttributeValue lineForIndex(const TextQuery &query) {
    const int64_t index = query.number();
    if (index > query.length())
        throw AtSpiFailure{AXError::illegalArgument};
    int64_t line = 0;
    TextRange current = lineAt(query, 0);
    for (std::optional<TextRange> next = lineAfter(query, current); next && next->location <= index;
         next = lineAfter(query, current)) {
        current = *next;
        ++line;
    }
    return line;
}

AXAttributeValue rangeForLine(const TextQuery &query) {
    const int64_t number = query.number();
    TextRange current = lineAt(query, 0);
    for (int64_t line = 0; line < number; ++line) {
        const std::optional<TextRange> next = lineAfter(query, current);
        if (!next)
            throw AtSpiFailure{AXError::illegalArgument};
        current = *next;
    }
    return AXValue(current);
}

const QHash<QString, TextAnswer> &textParameterRows() {
    static const QHash<QString, TextAnswer> rows = {
        {QStringLiteral("AXStringForRange"),
         [](const TextQuery &query) {
             const TextRange range = query.range();
             return AXAttributeValue(query.units.text().mid(range.location, range.length));
         }},
        {QStringLiteral("AXAttributedStringForRange"),
         [](const TextQuery &query) {
             const TextRange range = query.range();
             return AXAttributeValue(AXAttributedString{query.units.text().mid(range.location, range.length)});
         }},
        {QStringLiteral("AXBoundsForRange"),
         [](const TextQuery &query) {
             return AXAttributeValue(AXValue(rangeBounds(query, query.units.toCharacters(query.range()))));
         }},
        {QStringLiteral("AXLineForIndex"), lineForIndex},
        {QStringLiteral("AXRangeForLine"), rangeForLine},
    };
    return rows;
}
}  // namespace

std::optional<AXAttributeValue> readTextParameterized(AtSpiReader &reader, const AtSpiReached &reached,
                                                      const QString &name, const AXAttributeValue &parameter) {
    const auto row = textParameterRows().constFind(name);
    if (row == textParameterRows().constEnd())
        return std::nullopt;
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(reached.object));
    reader.count();
    if (!text)
        return std::nullopt;
    const TextQuery query{reader, reached, text.get(), reader.textOf(reached.object), parameter};
    return (*row)(query);
}

}  // namespace Platform
