/*
 * Checks how the WSDL service description is parsed and how a single operation is picked out of
 * it. The tests start from a fixture file or from short literals; most defects are made by
 * replacing a piece of the file's text, so the rest stays intact. rr::parse_wsdl takes the bytes
 * and gives a description or a failure whose message carries a step number. rr_select_operation
 * then works on the parsed description and joins the messages and the binding of one operation.
 */
#include "rr/client/operations.h"
#include "rr/client/wsdl.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray service_wsdl()
{
    QFile file(test::fixture("rr/service.wsdl"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(Wsdl, TheServiceDescriptionIsReadAsWritten)
{
    const auto parsed = rr::parse_wsdl(service_wsdl());
    ASSERT_TRUE(parsed.ok()) << parsed.failure().message.toStdString();
    const rr::ServiceDescription &d = parsed.value();
    EXPECT_EQ(d.target_namespace, "http://api.radioreference.com/soap2");
    EXPECT_EQ(d.xmlns_soap_env, "http://schemas.xmlsoap.org/soap/envelope/");
    EXPECT_EQ(d.imports.size(), 2);
    // A request and a response message for each of the 29 operations, numbered 0 to 28.
    EXPECT_EQ(d.messages.size(), 58);
    EXPECT_EQ(d.binding_style, "rpc");
    EXPECT_EQ(d.address_location, "https://api.radioreference.com/soap2/index.php");
    EXPECT_EQ(d.port_operations[2].documentation, "getTrsDetails");

    // Type elements keep their first two attributes in document order, whatever their names.
    ASSERT_EQ(d.complex_types.size(), 2);
    const rr::WsdlComplexType &auth = d.complex_types[0];
    ASSERT_EQ(auth.elements.size(), 4);
    // The two elements give their attributes in opposite order: the first pair starts with the
    // name, the second with the type. Code that reads these pairs must not take the first value
    // for the name.
    EXPECT_EQ(auth.elements[0].first, "username");
    EXPECT_EQ(auth.elements[1].first, "xsd:string");
    EXPECT_EQ(auth.elements[1].second, "password");
    const rr::WsdlComplexType &array = d.complex_types[1];
    EXPECT_TRUE(array.array);
    EXPECT_EQ(array.base, "SOAP-ENC:Array");
    EXPECT_EQ(array.array_type, "tns:Talkgroup[]");

    const auto selected = rr::rr_select_operation(d, rr::Operation::getTrsDetails);
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->request_element(), "getTrsDetailsRequest");
    EXPECT_EQ(selected->response_element(), "getTrsDetailsResponse");
    EXPECT_EQ(selected->binding.soapAction, "http://api.radioreference.com/soap2#getTrsDetails");
    EXPECT_EQ(selected->request_parts.size(), 2);
}

TEST(Wsdl, SelectionNeedsEveryPartOfTheOperation)
{
    const QByteArray wsdl = service_wsdl();
    QByteArray no_binding = wsdl;
    // Only the operation inside the binding is renamed. The text still parses, and the gap shows
    // first when getTag is selected. The pattern must match the file exactly, or nothing is
    // replaced and the check runs on the plain description.
    no_binding.replace("<operation name=\"getTag\"><soap:operation",
        "<operation name=\"getTagX\"><soap:operation");
    QByteArray twice = wsdl;
    // Closes the message after a part called first and opens another of the same name, so the
    // count rises from 58 to 59 and the part name shows which of the two was used.
    twice.replace("<message name=\"getModeResponse\"><part name=\"return\" type=\"xsd:anyType\"/>",
        "<message name=\"getModeResponse\"><part name=\"first\" type=\"xsd:int\"/>"
        "</message><message name=\"getModeResponse\"><part name=\"return\" "
        "type=\"xsd:anyType\"/>");
    const auto plain = rr::parse_wsdl(wsdl).value();
    EXPECT_EQ(rr::rr_operation_name(28), "getUserData");
    // 28 is the last operation; numbers on either side of the range give an empty name, and
    // selecting 29 gives no operation.
    EXPECT_EQ(rr::rr_operation_name(29), "");
    EXPECT_EQ(rr::rr_operation_name(-1), "");
    EXPECT_FALSE(rr::rr_select_operation(plain, rr::Operation(29)).has_value());
    EXPECT_FALSE(rr::rr_select_operation(rr::parse_wsdl(no_binding).value(), rr::Operation::getTag)
                     .has_value());
    // Two messages of one name are both kept; the later one is used.
    const auto doubled = rr::parse_wsdl(twice).value();
    EXPECT_EQ(doubled.messages.size(), 59);
    EXPECT_EQ(
        rr::rr_select_operation(doubled, rr::Operation::getMode)->response_parts[0].name, "return");
}

TEST(Wsdl, DescriptionsThatCannotServeFail)
{
    const QByteArray wsdl = service_wsdl();
    QByteArray no_namespace = wsdl;
    no_namespace.replace(" targetNamespace=\"http://api.radioreference.com/soap2\">", ">");
    QByteArray lost_message = wsdl;
    lost_message.replace("<message name=\"getTagResponse\">", "<message name=\"other\">");
    QByteArray no_binding = wsdl;
    // Start and end tag are renamed together, so the text stays well-formed and fails for the lost
    // binding at step 5, not as broken XML at step 1.
    no_binding.replace("<binding ", "<binding_gone ").replace("</binding>", "</binding_gone>");
    // The number in the message is the step that gave up, and the inputs climb through the steps:
    // an input with a higher number has passed the earlier ones. The html row fails at 1 because
    // its outer element is never closed.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"", "ParseWSDL: 1 - "},
        {"<html><body>Service down</body>", "ParseWSDL: 1 - "},
        {"<definitions/>", "ParseWSDL: 2 - "},
        {no_namespace, "ParseWSDL: 3 - "},
        {"<definitions targetNamespace=\"urn:x\"><message name=\"a\"/></definitions>",
            "ParseWSDL: 4 - "},
        {no_binding, "ParseWSDL: 5 - "},
        {lost_message, "ParseWSDL: 6 - the messages of operation getTag are missing"},
    };
    for (const auto &[text, message] : cases) {
        const auto parsed = rr::parse_wsdl(text);
        ASSERT_FALSE(parsed.ok()) << message.toStdString();
        EXPECT_TRUE(parsed.failure().message.startsWith(message))
            << parsed.failure().message.toStdString();
    }
}

TEST(Wsdl, NestingNoDescriptionHasIsRefusedWhereItPassesTheLimit)
{
    const QByteArray wsdl = service_wsdl();
    const QByteArray deep = QByteArray("<a>").repeated(1000000);
    // The nested elements go in just before the last end tag and are all closed again, so this
    // text is well-formed and only the depth limit can refuse it.
    const QByteArray closed = wsdl.left(wsdl.lastIndexOf("</definitions>")) + deep
        + QByteArray("</a>").repeated(1000000) + "</definitions>";
    // Nothing is closed here, yet the message must name the depth and not the missing end tags:
    // reading stops at the limit, long before the end of the text.
    const QByteArray open = "<definitions>" + deep;
    for (const QByteArray &text : {closed, open}) {
        const auto parsed = rr::parse_wsdl(text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_TRUE(
            parsed.failure().message.startsWith("ParseWSDL: 1 - the description is not XML"))
            << parsed.failure().message.toStdString();
        // The start and the end of the message are checked apart, which leaves the position
        // between them open, as it differs for the two texts.
        EXPECT_TRUE(parsed.failure().message.endsWith("the elements nest deeper than 64 levels)"))
            << parsed.failure().message.toStdString();
    }
}
