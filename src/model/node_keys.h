// Node keys of the data tree: a four-character kind prefix ("SYS-", "GRP-", ...) followed by
// zero-padded numbers joined by "-". Keys are read back by fixed character positions.
#pragma once

#include <QString>
#include <optional>

namespace model {

enum class KeyKind {
    None,
    System, // SYS-nnn
    Trunk, // TRN-nnn
    QuickGroup, // QGL-nnn
    Abp, // ABP-nnn
    Site, // SIT-nnn-sss
    BandPlan, // MCP-nnn-sss (a child of the system, beside its site)
    SiteFrequency, // TFQ-nnn-sss-fff
    Group, // GRP-nnn-gg
    Channel, // FRQ-nnn-gg-rrrr
    Talkgroup, // TID-nnn-gg-rrrr
};

// The four-character prefix of a kind ("SYS-"), "" for None.
QString key_prefix(KeyKind kind);
// The kind a key's prefix names; None for any other text.
KeyKind key_kind(const QString &key);

// Builds a key. `second` is the site or group number, `third` the site frequency number or the
// grid row; each number gets leading zeros to its width (system and site 3, group 2, frequency 3,
// row 4). A number below 0 or too wide for its digits (row 10000, site frequency 1000) gives an
// empty key, which names no node and which the tree never adds: no key reads as another number.
QString make_key(KeyKind kind, int system, int second = 0, int third = 0);
inline QString system_key(int system)
{
    return make_key(KeyKind::System, system);
}
inline QString group_key(int system, int group)
{
    return make_key(KeyKind::Group, system, group);
}
inline QString site_key(int system, int site)
{
    return make_key(KeyKind::Site, system, site);
}

// Numbers at their fixed positions; -1 when the key is too short there or holds no digits.
int key_system(const QString &key); // positions 5-7
int key_site(const QString &key); // positions 9-11 (SIT, MCP, TFQ)
int key_group(const QString &key); // positions 9-10 (GRP, FRQ, TID)
int key_frequency(const QString &key); // positions 13-15 (TFQ)
int key_row(const QString &key); // positions 12-15 (FRQ, TID)

struct NodeKey
{
    KeyKind kind = KeyKind::None;
    int system = 0;
    int site = 0; // SIT, MCP, TFQ
    int group = 0; // GRP, FRQ, TID
    int frequency = 0; // TFQ
    int row = 0; // FRQ, TID
};

// A key of the grammar above, or none for any other text.
std::optional<NodeKey> parse_key(const QString &key);
// The key of the node under which a node with this key hangs; "" for a system or any other text.
QString parent_key(const QString &key);

} // namespace model
