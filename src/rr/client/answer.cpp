#include "rr/client/answer.h"

#include "rr/client/text_helpers.h"

namespace rr {
namespace {

QDomElement first_child_named(const QDomElement &parent, const QString &local)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (local_name(e) == local)
            return e;
    }
    return QDomElement();
}

// The value text of a child that may be read; none when it is missing or nil.
std::optional<QString> value_of(const QDomElement &e)
{
    if (e.isNull() || is_nil(e))
        return std::nullopt;
    return e.text();
}

} // namespace

QString local_name(const QDomElement &element)
{
    const QString tag = element.tagName();
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    return colon < 0 ? tag : tag.mid(colon + 1);
}

bool is_nil(const QDomElement &element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        const QString name = a.name();
        if (name == QLatin1String("xsi:nil") || name.endsWith(QLatin1String(":nil"))
            || name == QLatin1String("nil"))
            return a.value() == QLatin1String("true") || a.value() == QLatin1String("1");
    }
    return false;
}

Result<AnswerFrame> read_answer(
    const QByteArray &xml, const QString &operation, const QString &response_element)
{
    AnswerFrame frame;
    QString error;
    int line = 0;
    int column = 0;
    if (!frame.document.setContent(xml, false, &error, &line, &column))
        return make_failure(Failure::Kind::BadAnswer, operation,
            QStringLiteral("%1: the answer cannot be read (line %2, column %3: %4).")
                .arg(operation)
                .arg(line)
                .arg(column)
                .arg(error));
    const QDomElement envelope = frame.document.documentElement();
    const QDomElement body = first_child_named(envelope, QStringLiteral("Body"));
    const QDomElement first = body.firstChildElement();
    if (local_name(envelope) != QLatin1String("Envelope") || first.isNull())
        return make_failure(Failure::Kind::BadAnswer, operation,
            QStringLiteral("%1: the answer holds no SOAP body.").arg(operation));

    if (local_name(first) == QLatin1String("Fault")) {
        Failure f = make_failure(Failure::Kind::Fault, operation, QString());
        f.fault_code = first_child_named(first, QStringLiteral("faultcode")).text();
        f.fault_string = first_child_named(first, QStringLiteral("faultstring")).text();
        f.message = QStringLiteral("FaultCode:   ") + f.fault_code + QLatin1Char('\n')
            + QStringLiteral("FaultString: ") + f.fault_string;
        if (f.fault_string == QLatin1String("Invalid Username or Password"))
            f.kind = Failure::Kind::LoginRefused;
        return f;
    }
    if (local_name(first) != response_element)
        return make_failure(Failure::Kind::UnexpectedAnswer, operation,
            QStringLiteral("Unexpected Return:") + local_name(first) + QStringLiteral(" - ")
                + operation);

    frame.ret = first.firstChildElement();
    frame.nil = frame.ret.isNull() || is_nil(frame.ret);
    return frame;
}

Item::Item(const QDomElement &element)
{
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children_.emplace_back(local_name(e), e);
}

QDomElement Item::child(const QString &name) const
{
    for (const auto &[child_name, element] : children_) {
        if (child_name == name)
            return element;
    }
    return QDomElement();
}

void Item::text(const QString &name, QString &field) const
{
    if (const auto v = value_of(child(name)))
        field = *v;
}

void Item::int32(const QString &name, qint32 &field) const
{
    if (const auto v = value_of(child(name))) {
        bool ok = false;
        const int n = v->trimmed().toInt(&ok);
        if (ok)
            field = n;
    }
}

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
        bool ok = false;
        const double n = v->trimmed().toDouble(&ok);
        if (ok)
            field = n;
    }
}

void Item::decimal(const QString &name, double &field) const
{
    if (const auto v = value_of(child(name)))
        field = rr_text_to_number(*v);
}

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

std::optional<QList<QDomElement>> Item::list(const QString &name) const
{
    const QDomElement e = child(name);
    if (e.isNull() || is_nil(e))
        return std::nullopt;
    return list_items(e);
}

QList<QDomElement> list_items(const QDomElement &list)
{
    QList<QDomElement> items;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        items << e;
    return items;
}

QString semicolons(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char(';'));
}

} // namespace rr
