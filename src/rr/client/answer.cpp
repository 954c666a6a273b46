/*
 * Parses a SOAP answer into a flat tree and gives typed access to the fields of its items.
 * read_answer is the way in: read_tree fills an AnswerTree whose nodes refer to each other by
 * index, and the first element in the body then decides between a fault, an unexpected answer and
 * a result. An Item holds the children of one element, and its readers leave the caller's variable
 * alone when a child is missing or nil, so defaults are set beforehand. Elements are made from a
 * bare tree pointer, so the frame's shared tree has to outlive them.
 */
#include "rr/client/answer.h"

#include "core/number_kinds.h"
#include "rr/client/text_helpers.h"

#include <QHash>
#include <QStringView>
#include <QXmlStreamReader>
#include <deque>

namespace rr {
namespace {

Element first_child_named(const Element &parent, const QString &local)
{
    for (Element e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.name() == local)
            return e;
    }
    return Element();
}

// The value text of a child that may be read; none when it is missing or nil.
std::optional<QString> value_of(const Element &e)
{
    if (e.isNull() || e.nil())
        return std::nullopt;
    return e.text();
}

// Cuts at the first colon, so "soap:Body" gives "Body" and a name without a colon stays whole.
// Lookups by name thus work whichever prefix the server chose.
QString without_prefix(QStringView name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return (colon < 0 ? name : name.mid(colon + 1)).toString();
}

// The whole answer as an AnswerTree; the reader's error text when it is not well-formed.
std::optional<QString> read_tree(const QByteArray &xml, AnswerTree &tree)
{
    QXmlStreamReader reader(xml);
    // With namespace processing off, a prefix that was never declared is not an error, and
    // qualified names arrive with their prefix.
    reader.setNamespaceProcessing(false);
    // The indexes of the elements whose end tag has not come yet; the last one is the parent of
    // whatever is read next.
    std::vector<int> open;
    // Names repeat in every item: each is kept once, found by the reader's own view.
    std::deque<QString> qualified_names;
    // The keys are views into the strings of qualified_names, which must outlive this map and stay
    // unaltered.
    QHash<QStringView, int> names;
    // An element begins with "<": room for them all at once, not grown step by step (the room an
    // end tag leaves unused is never touched).
    tree.nodes.reserve(size_t(xml.count('<')) + 1);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Tested before the element is added: with xml_depth_limit elements open, the next one
            // inside them ends the reading.
            if (int(open.size()) >= xml_depth_limit)
                return too_deep(reader);
            const QStringView qualified = reader.qualifiedName();
            auto name = names.constFind(qualified);
            if (name == names.constEnd()) {
                qualified_names.push_back(qualified.toString());
                // The key views the stored copy, because the reader's view does not last beyond
                // its next read. The index is taken before the name is pushed below, so the first
                // name gets 0.
                name = names.insert(QStringView(qualified_names.back()), int(tree.names.size()));
                tree.names.push_back(without_prefix(qualified));
            }
            AnswerTree::Node node;
            node.name = *name;
            // Accepts a bare "nil" or one with any prefix, such as "xsi:nil". A value other than
            // "true" or "1" leaves the element not nil.
            for (const QXmlStreamAttribute &a : reader.attributes()) {
                const QStringView attribute = a.qualifiedName();
                if (attribute == QLatin1String("nil") || attribute.endsWith(QLatin1String(":nil")))
                    node.nil =
                        a.value() == QLatin1String("true") || a.value() == QLatin1String("1");
            }
            // Links the new node to its parent and previous sibling. For a root 0 with children 1
            // and 2, node 1 becomes first_child and last_child of 0; node 2 then becomes
            // next_sibling of 1 and the new last_child of 0.
            const int index = int(tree.nodes.size());
            if (!open.empty()) {
                AnswerTree::Node &parent = tree.nodes[size_t(open.back())];
                if (parent.last_child < 0)
                    parent.first_child = index;
                else
                    tree.nodes[size_t(parent.last_child)].next_sibling = index;
                parent.last_child = index;
            }
            tree.nodes.push_back(std::move(node));
            open.push_back(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an end tag only for an element that is open, so the stack is not
            // empty here.
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text is appended because it can arrive in several pieces, split by child elements or
            // CDATA sections.
            if (!open.empty())
                tree.nodes[size_t(open.back())].text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error makes atEnd() true as well, so the loop ends the same way for a broken answer and a
    // complete one; this tells them apart.
    if (reader.hasError())
        return reader_error(reader);
    return std::nullopt;
}

} // namespace

QString too_deep(const QXmlStreamReader &reader)
{
    return QStringLiteral("line %1, column %2: the elements nest deeper than %3 levels")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(xml_depth_limit);
}

QString reader_error(const QXmlStreamReader &reader)
{
    // The reader's text goes in last, so a "%1" inside it is not taken for a place to fill.
    return QStringLiteral("line %1, column %2: %3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

Result<AnswerFrame> read_answer(
    const QByteArray &xml, const QString &operation, const QString &response_element)
{
    AnswerFrame frame;
    frame.tree = std::make_shared<AnswerTree>();
    if (const std::optional<QString> error = read_tree(xml, *frame.tree))
        return make_failure(Failure::Kind::BadAnswer, operation,
            QStringLiteral("%1: the answer cannot be read (%2).").arg(operation, *error));
    // Nodes are stored in document order, so the root is node 0; -1 stands for no node.
    const Element envelope(frame.tree.get(), frame.tree->nodes.empty() ? -1 : 0);
    const Element body = first_child_named(envelope, QStringLiteral("Body"));
    const Element first = body.firstChildElement();
    if (envelope.name() != QLatin1String("Envelope") || first.isNull())
        return make_failure(Failure::Kind::BadAnswer, operation,
            QStringLiteral("%1: the answer holds no SOAP body.").arg(operation));

    if (first.name() == QLatin1String("Fault")) {
        Failure f = make_failure(Failure::Kind::Fault, operation, QString());
        f.fault_code = first_child_named(first, QStringLiteral("faultcode")).text();
        f.fault_string = first_child_named(first, QStringLiteral("faultstring")).text();
        f.message = QStringLiteral("FaultCode:   ") + f.fault_code + QLatin1Char('\n')
            + QStringLiteral("FaultString: ") + f.fault_string;
        // Only this exact text turns a general fault into a refused login; the code, text and
        // message stay as filled above.
        if (f.fault_string == QLatin1String("Invalid Username or Password"))
            f.kind = Failure::Kind::LoginRefused;
        return f;
    }
    if (first.name() != response_element)
        return make_failure(Failure::Kind::UnexpectedAnswer, operation,
            QStringLiteral("Unexpected Return:") + first.name() + QStringLiteral(" - ")
                + operation);

    // The result is the first child of the response element. A response without children counts as
    // nil, so callers test nil before they read ret.
    frame.ret = first.firstChildElement();
    frame.nil = frame.ret.isNull() || frame.ret.nil();
    return frame;
}

Item::Item(const Element &element)
{
    for (Element e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children_.emplace_back(e.name(), e);
}

// When a name occurs more than once, the first child in document order is returned.
Element Item::child(const QString &name) const
{
    for (const auto &[child_name, element] : children_) {
        if (child_name == name)
            return element;
    }
    return Element();
}

void Item::text(const QString &name, QString &field) const
{
    if (const auto v = value_of(child(name)))
        field = *v;
}

// Blanks around the number are allowed. Text that is not a whole number in range, such as "12.5",
// leaves the field as it was.
void Item::int32(const QString &name, qint32 &field) const
{
    if (const auto v = value_of(child(name))) {
        bool ok = false;
        const int n = v->trimmed().toInt(&ok);
        if (ok)
            field = n;
    }
}

// As int32 but with the 16-bit range: "40000" does not fit, so the field keeps its value.
void Item::int16(const QString &name, qint16 &field) const
{
    if (const auto v = value_of(child(name))) {
        bool ok = false;
        const short n = v->trimmed().toShort(&ok);
        if (ok)
            field = n;
    }
}

void Item::real(const QString &name, double &field) const
{
    if (const auto v = value_of(child(name))) {
        // "inf", "nan" and a value beyond a double are no number: the field keeps its value.
        const core::NumberReading<double> n = core::read_decimal(*v, {.comma_point = false});
        if (n)
            field = *n;
    }
}

// Unlike real, this has no check for failure: whatever rr_text_to_number gives is stored.
void Item::decimal(const QString &name, double &field) const
{
    if (const auto v = value_of(child(name)))
        field = rr_text_to_number(*v);
}

// Letter case and outer blanks do not matter. A word outside both lists, such as "yes", leaves the
// field unchanged.
void Item::flag(const QString &name, bool &field) const
{
    if (const auto v = value_of(child(name))) {
        const QString t = v->trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1"))
            field = true;
        else if (t == QLatin1String("false") || t == QLatin1String("0"))
            field = false;
    }
}

// A missing or nil list gives no value, while a list element without children gives an empty list,
// so callers can tell the two apart.
std::optional<QList<Element>> Item::list(const QString &name) const
{
    const Element e = child(name);
    if (e.isNull() || is_nil(e))
        return std::nullopt;
    return list_items(e);
}

QList<Element> list_items(const Element &list)
{
    QList<Element> items;
    for (Element e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        items << e;
    return items;
}

// The text is taken by value, so the caller's string keeps its commas: "1,2" comes back as "1;2".
QString semicolons(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char(';'));
}

} // namespace rr
