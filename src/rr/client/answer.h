// Reading a SOAP answer: the fault, the check of the first body element and the return element,
// and the field readers that take one child element by name and convert it, leaving the field
// as it was when the child is missing, nil or does not convert.
#pragma once

#include "rr/client/failure.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <optional>
#include <vector>

namespace rr {

// The return element of an answer; `nil` when it is marked nil or missing.
struct AnswerFrame
{
    QDomDocument document;
    QDomElement ret;
    bool nil = true;
};

// The answer's frame, or the failure: the fault box ("FaultCode:   " ... "FaultString: "), the
// "Unexpected Return:" text when the first body element is another than `response_element`, or
// a text naming the operation when the XML cannot be read.
Result<AnswerFrame> read_answer(
    const QByteArray &xml, const QString &operation, const QString &response_element);

// The element name without its prefix.
QString local_name(const QDomElement &element);
bool is_nil(const QDomElement &element);

// One structure of an answer, its children found by name once.
class Item
{
public:
    explicit Item(const QDomElement &element);

    bool has_children() const { return !children_.empty(); }
    QDomElement child(const QString &name) const;

    // Each reads the child of that name into `field` when it is present, not nil and converts.
    void text(const QString &name, QString &field) const;
    void int32(const QString &name, qint32 &field) const;
    void int16(const QString &name, qint16 &field) const;
    void real(const QString &name, double &field) const;
    // A decimal text read with a point as separator in every locale (rr_text_to_number).
    void decimal(const QString &name, double &field) const;
    void flag(const QString &name, bool &field) const;
    // The items of a list child; nothing when the child is missing or nil.
    std::optional<QList<QDomElement>> list(const QString &name) const;

private:
    std::vector<std::pair<QString, QDomElement>> children_;
};

// The item elements of a list element (its child elements).
QList<QDomElement> list_items(const QDomElement &list);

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
QList<T> read_list(const QList<QDomElement> &items, Read read)
{
    QList<T> list;
    list.reserve(items.size());
    for (const QDomElement &element : items) {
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
    return parse_answer<QList<T>>(
        xml, operation, response_element, [&](const QDomElement &ret, QList<T> &list) {
            list = read_list<T>(list_items(ret), read);
        });
}

} // namespace rr
