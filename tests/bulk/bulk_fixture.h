// The tree the bulk editor tests share: a conventional system (1) with two groups, a Motorola
// system (2) with three sites, the last one a short line, and a P25 system (5) with a site and a
// group; the other records of a system are there so that the tests see them left alone.
#pragma once

#include "model/tree_fixture.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace test {

inline const Lines bulk_fixture_lines = {
    {"SYS-001", "SIN,Conventional,County,5,2,0,0,0,rsv,rsv,rsv,rsv,None"},
    {"QGL-001", "QGL,type,1111111111"},
    {"GRP-001-00", "GIN,type,Engines,1,0,40123456N,074123456W,5,1"},
    {"FRQ-001-00-0001", "FRQ:1,154.4300,Engine 1"},
    {"GRP-001-01", "GIN,type,Tac,None,0,00000000N,000000000W,1,0"},
    {"SYS-002", "SIN,Motorola,  Metro  ,12"},
    {"TRN-002", "TRN,type,False,0"},
    {"SIT-002-001",
        "SIF,type,North,1,0,0,AUTO,0,0,rsv,rsv,None,40123456N,074123456W,5,1,rsv,"
        "800/900 Standard,Wide(standard),400,"},
    {"TFQ-002-001-001", "TFQ,type,851.0125,1"},
    {"MCP-002-001", "MCP,type,851.0250,854.0000,25.0,440,,,,,,,,,,,,,,,,,,,,,"},
    {"GRP-002-00", "GIN,type,Dispatch,2,0,33520768S,151123348E,10,1"},
    {"SIT-002-002",
        "SIF,type,South,None,2,1,FM,1,1,rsv,rsv,3,00000000N,000000000W,1,0,rsv,Custom,"
        "Narrow,200,"},
    {"SIT-002-003", "SIF,type"},
    {"SYS-005", "SIN,P25 Standard,State,None"},
    {"GRP-005-03", "GIN,type,Statewide,None,0,,,0,1"},
    {"SIT-005-001",
        "SIF,type,Capitol,7,0,0,NFM,0,0,rsv,rsv,None,30160192N,097443116W,25,1,rsv,"
        "800/900 Standard,Wide(standard),1000,"},
};

class BulkTest : public ::testing::Test
{
protected:
    TempEnvironment env;
    ScriptedDialogs dialogs;
    model::Workspace ws;

    void SetUp() override { add_lines(ws.tv_data, bulk_fixture_lines); }

    // Every record line by key, to compare whole trees before and after.
    QStringList lines() const { return dump(ws.tv_data); }
    QString line(const char *key) const
    {
        const model::DataNode *node = ws.tv_data.node(QString::fromLatin1(key));
        return node ? node->text() : QStringLiteral("<none>");
    }
};

} // namespace test
