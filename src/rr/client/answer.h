// Reading a SOAP answer: the fault, the check of the first body element and the return element,
// and the field readers that take one child element by name and convert it, leaving the field
// as it was when the child is missing, nil or does not convert.
#pragma once

#include "rr/client/failure.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class QXmlStreamReader;

namespace rr {

// The nesting no answer or description of the service comes near (they hold some ten levels): a
// deeper document is refused before its cost grows with the depth.
inline constexpr int xml_depth_limit = 64;
// The reader's error text for an element nested deeper than that, with its place.
QString too_deep(const QXmlStreamReader &reader);
// The reader's error with its place: "line 3, column 7: ...".
QString reader_error(const QXmlStreamReader &reader);

// The elements of an answer as read in one stream pass: names without prefix, the text directly
// inside each, the nil mark. Lighter than a DOM, since answers can hold many thousands of items.
struct AnswerTree
{
    struct Node
    {
        int name = 0; // in `names`
        QString text;
        int first_child = -1;
        int last_child = -1;
        int next_sibling = -1;
        bool nil = false;
    };
    std::vector<Node> nodes;
    std::vector<QString> names; // each name once: every item repeats them
};

// One element of an AnswerTree; a null element when there is none.
class Element
{
public:
    Element() = default;
    Element(const AnswerTree *tree, int index)
        : tree_(tree)
        , index_(index)
    { }
    bool isNull() const { return !tree_ || index_ < 0; }
    Element firstChildElement() const
    {
        return isNull() ? Element() : Element(tree_, node().first_child);
    }
    Element nextSiblingElement() const
    {
        return isNull() ? Element() : Element(tree_, node().next_sibling);
    }
    QString name() const { return isNull() ? QString() : tree_->names[size_t(node().name)]; }
    QString text() const { return isNull() ? QString() : node().text; }
    bool nil() const { return !isNull() && node().nil; }

private:
    const AnswerTree::Node &node() const { return tree_->nodes[size_t(index_)]; }
    const AnswerTree *tree_ = nullptr;
    int index_ = -1;
};

// The return element of an answer; `nil` when it is marked nil or missing.
struct AnswerFrame
{
    std::shared_ptr<AnswerTree> tree;
    Element ret;
    bool nil = true;
};

// The answer's frame, or the failure: the fault box ("FaultCode:   " ... "FaultString: "), the
// "Unexpected Return:" text when the first body element is another than `response_element`, or
// a text naming the operation when the XML cannot be read.
Result<AnswerFrame> read_answer(
    const QByteArray &xml, const QString &operation, const QString &response_element);

inline bool is_nil(const Element &element)
{
    return element.nil();
}

// One structure of an answer, its children found by name once.
class Item
{
public:
    explicit Item(const Element &element);

    bool has_children() const { return !children_.empty(); }
    Element child(const QString &name) const;

    // Each reads the child of that name into `field` when it is present, not nil and converts.
    void text(const QString &name, QString &field) const;
    void int32(const QString &name, qint32 &field) const;
    void int16(const QString &name, qint16 &field) const;
    void real(const QString &name, double &field) const;
    // A decimal text read with a point as separator in every locale (rr_text_to_number).
    void decimal(const QString &name, double &field) const;
    void flag(const QString &name, bool &field) const;
    // The items of a list child; nothing when the child is missing or nil.
    std::optional<QList<Element>> list(const QString &name) const;

private:
    std::vector<std::pair<QString, Element>> children_;
};

// The item elements of a list element (its child elements).
QList<Element> list_items(const Element &list);

// "," becomes ";", as record fields keep them.
QString semicolons(QString text);

} // namespace rr

namespace rr {

// Reads an answer of `operation` into a fresh record: `fill(return element, record)` runs when
// the return element is there and not nil; a nil return gives the empty record.
template<class T, class Fill>
Result<T> parse_answer(
    const QByteArray &xml, const QString &operation, const QString &response_element, Fill fill)
{
    Result<AnswerFrame> frame = read_answer(xml, operation,
        response_element.isEmpty() ? operation + QStringLiteral("Response") : response_element);
    if (!frame.ok())
        return frame.failure();
    T record {};
    if (!frame.value().nil)
        fill(frame.value().ret, record);
    return record;
}

// Reads each item of a list element with `read(item, entry)` into a fresh entry.
template<class T, class Read>
QList<T> read_list(const QList<Element> &items, Read read)
{
    QList<T> list;
    list.reserve(items.size());
    for (const Element &element : items) {
        T entry {};
        read(Item(element), entry);
        list << entry;
    }
    return list;
}

// A list answer: the items of the return element.
template<class T, class Read>
Result<QList<T>> parse_list(
    const QByteArray &xml, const QString &operation, const QString &response_element, Read read)
{
    return parse_answer<QList<T>>(xml, operation, response_element,
        [&](const Element &ret, QList<T> &list) { list = read_list<T>(list_items(ret), read); });
}

} // namespace rr
