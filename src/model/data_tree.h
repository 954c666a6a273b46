// DataTree: the node model shared by every tree of the program (the data tree of records, the
// browser, the scratch and transfer trees, the check-box trees of the import). An ordered forest
// of keyed nodes with a hash index by key; nodes are also numbered 1..count in the order they were
// added. It has no widget: a view attaches as an observer and is told what changed.
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

namespace model {

class DataTree;

// The first seven characters of a key packed one byte each (0 for a character past the end or
// beyond ASCII), so that a scan for the nodes of one kind and system reads no key text.
quint64 key_head_of(QStringView key);

class DataNode
{
public:
    const QString &key() const { return key_; }
    quint64 key_head() const { return key_head_; }
    const QString &text() const { return text_; }
    DataNode *parent() const { return parent_; }
    const std::vector<DataNode *> &children() const { return children_; }
    int child_count() const { return int(children_.size()); }
    DataNode *first_child() const { return children_.empty() ? nullptr : children_.front(); }
    // Position 1..count in the order of insertion; removing a node renumbers those behind it.
    int index() const { return index_; }

    int image() const { return image_; }
    int selected_image() const { return selected_image_; }
    bool expanded() const { return expanded_; }
    bool checked() const { return checked_; }
    // When set, the children are kept in ascending text order.
    bool sorted() const { return sorted_; }
    // An invalid colour means the view's default.
    QColor fore_color() const { return fore_color_; }
    QColor back_color() const { return back_color_; }

private:
    friend class DataTree;
    void set_key(QString key)
    {
        key_head_ = key_head_of(key);
        key_ = std::move(key);
    }

    QString key_;
    quint64 key_head_ = 0;
    QString text_;
    DataNode *parent_ = nullptr;
    std::vector<DataNode *> children_;
    int index_ = 0;
    int image_ = 0;
    int selected_image_ = 0;
    bool expanded_ = false;
    bool checked_ = false;
    bool sorted_ = false;
    QColor fore_color_;
    QColor back_color_;
};

// A view of a tree. While the tree is hidden nothing is reported; showing it reports one reset.
class DataTreeObserver
{
public:
    virtual ~DataTreeObserver() = default;
    // Nodes were added, removed or reordered.
    virtual void tree_reset() = 0;
    // The key, text, flags or colours of one node changed.
    virtual void node_changed(const DataNode &node) = 0;
};

// Where `add` places a node with respect to its relative.
enum class Relation { First, Last, Next, Previous, Child };

class DataTree
{
public:
    // The most nodes the operations that add systems, sites, groups or copies allow.
    static constexpr int node_limit = 30000;

    DataTree() = default;
    DataTree(const DataTree &) = delete;
    DataTree &operator=(const DataTree &) = delete;
    ~DataTree();

    int count() const { return int(order_.size()); }
    bool empty() const { return order_.empty(); }
    // True when n more nodes still keep the tree within the node limit.
    bool has_room_for(int n) const { return count() + n <= node_limit; }

    // The node with the key, nullptr when none has it.
    DataNode *node(const QString &key) const;
    bool contains(const QString &key) const { return !key.isEmpty() && by_key_.find(key); }
    // The node at position 1..count, nullptr outside.
    DataNode *node_at(int index) const;
    // Every node in index order.
    const std::vector<DataNode *> &nodes() const { return order_; }
    const std::vector<DataNode *> &top_level() const { return roots_; }
    // The packed key starts of nodes() in the same order, side by side in memory, so that a scan
    // for the nodes of one kind and system touches no node it does not want.
    const std::vector<quint64> &key_heads() const { return heads_; }

    // Adds a node. Without a relative it goes to the top level (first for Relation::First,
    // else last); with one: Child makes it the relative's last child, First/Last the first or
    // last sibling, Next/Previous the sibling just after or before it. A sorted parent places it
    // by its text. Nothing is added (nullptr) when the key is empty or in use or the relative is
    // absent.
    DataNode *add(const QString &relative, Relation relation, const QString &key,
        const QString &text, int image = 1, int selected_image = 1);
    DataNode *add_top(const QString &key, const QString &text)
    {
        return add(QString(), Relation::Last, key, text);
    }
    DataNode *add_child(const QString &parent_key, const QString &key, const QString &text)
    {
        return add(parent_key, Relation::Child, key, text);
    }
    // The same as the last child of a node at hand (nullptr: the last top-level node), for a
    // reader that adds many nodes under parents it has just made: no lookup of the parent.
    DataNode *add_child(DataNode *parent, QString key, QString text);

    // Fetches the index's place of a key about to be added or looked up into the cache, so that
    // a reader that knows its next keys ahead does not wait for memory at each of them.
    void prefetch_key(QStringView key) const { by_key_.prefetch(key); }

    // A key hashed ahead of its node, its place in the index on its way into the cache meanwhile:
    // a builder takes the key first, makes the node's text, then adds the node with the key.
    class PreparedKey
    {
    public:
        const QString &key() const { return key_; }

    private:
        friend class DataTree;
        QString key_;
        size_t hash_ = 0;
    };
    PreparedKey prepare_key(QString key) const;
    // add_child(parent, key, text) with a prepared key: its hash is not worked out again.
    DataNode *add_child(DataNode *parent, PreparedKey key, QString text);

    // Moves every node of `other` to the end of this tree as they stand: its top-level nodes
    // become the last top-level nodes here with their subtrees, and the node order follows. A
    // node whose key this tree holds already is left out with all below it. `other` is left
    // empty. The nodes are not copied and their keys not hashed again, so a batch built apart
    // joins a large tree at little more than the cost of indexing it.
    void adopt(DataTree &other);

    // Makes room for n nodes in all, so that adding them one by one does not regrow the index.
    // Room grows at least by half, so that readers reserving file by file do not rehash each time.
    void reserve(int n);

    // Makes room for n more children of a node (nullptr: the top level), for a builder that knows
    // how many it is about to add.
    void reserve_children(DataNode *parent, int n);

    // Removes the node with all its descendants.
    void remove(DataNode *node);
    void clear();

    // False (nothing changes) when another node has the new key.
    bool set_key(DataNode *node, const QString &key);
    void set_text(DataNode *node, const QString &text);
    void set_images(DataNode *node, int image, int selected_image);
    void set_expanded(DataNode *node, bool expanded);
    void set_checked(DataNode *node, bool checked);
    void set_sorted(DataNode *node, bool sorted);
    void set_colors(DataNode *node, const QColor &fore, const QColor &back);

    DataNode *next_sibling(const DataNode *node) const;
    DataNode *last_sibling(const DataNode *node) const;
    DataNode *root_of(const DataNode *node) const;

    DataNode *selected() const { return selected_; }
    void set_selected(DataNode *node) { selected_ = node; }

    // Hiding a tree while many nodes change spares its view every single report.
    bool visible() const { return visible_; }
    void set_visible(bool visible);

    void set_observer(DataTreeObserver *observer) { observer_ = observer; }

private:
    // The nodes by key: open addressing over pairs of a key's hash and its node, so that a probe
    // reads a node's key only when the hashes match, and adding a new key mostly touches one
    // slot.
    class KeyIndex
    {
    public:
        DataNode *find(QStringView key) const;
        void prefetch(QStringView key) const { prefetch_hash(hash_of(key)); }
        void prefetch_hash(size_t hash) const;
        size_t hash_of(QStringView key) const;
        // Where the key stands: its node's slot, or the empty slot a node with the key takes
        // (room for one more is made first). `hash` receives the key's hash for fill().
        size_t place(QStringView key, size_t &hash)
        {
            hash = hash_of(key);
            return place_hashed(key, hash);
        }
        size_t place_hashed(QStringView key, size_t hash);
        DataNode *at(size_t place) const { return slots_[place].node; }
        void fill(size_t place, size_t hash, DataNode *node);
        void remove(QStringView key);
        // The nodes of `other` whose keys this index holds.
        std::vector<DataNode *> held_of(const KeyIndex &other) const;
        // Takes every entry of `other` with its hash; false, changing nothing, when this index
        // holds one of its keys.
        bool take_all(const KeyIndex &other);
        // Room for n keys without growing.
        void reserve(size_t n);
        size_t room() const { return slots_.size() / 2; }
        void clear();
        // Empties the index and gives its room back.
        void release();

    private:
        struct Slot
        {
            size_t hash = 0;
            DataNode *node = nullptr; // nullptr: empty
        };
        size_t find_slot(QStringView key, size_t hash) const;
        void rehash(size_t slots);
        // Puts entries whose keys are not here yet into free slots; the count is the caller's.
        void put_all(const std::vector<Slot> &entries);

        std::vector<Slot> slots_; // a power of two in size, at most half of them full
        size_t size_ = 0;
    };

    // The room of the nodes: blocks of many nodes each, not an allocation per node, so that a
    // load of thousands of records asks the allocator for a few blocks. A removed node's room is
    // kept for the next node (poisoned for the address sanitizer until then); the blocks are
    // given back when the tree is cleared or destroyed.
    class NodeStore
    {
    public:
        NodeStore() = default;
        NodeStore(const NodeStore &) = delete;
        NodeStore &operator=(const NodeStore &) = delete;
        ~NodeStore() { release(); }

        DataNode *make();
        // Ends the node; its room takes the next one.
        void destroy(DataNode *node);
        // Room for n more nodes without a new block.
        void reserve(size_t n);
        // Takes the blocks of `other`, with the nodes in them and its free room.
        void take_all(NodeStore &other);
        // Gives every block back; the nodes in them must all have been destroyed.
        void release();

    private:
        void add_block(size_t nodes);

        struct Block
        {
            void *room;
            size_t nodes;
        };
        std::vector<Block> blocks_;
        std::vector<DataNode *> free_; // room freed by destroyed nodes and left in old blocks
        DataNode *next_ = nullptr; // the untouched room of the newest block
        DataNode *end_ = nullptr;
        size_t capacity_ = 0; // nodes in all blocks
    };

    // Room in the index and the node order for n nodes in all.
    void reserve_index(int n);
    std::vector<DataNode *> &siblings_of(DataNode *parent);
    DataNode *create(DataNode *parent, size_t position, QString key, QString text, int image,
        int selected_image);
    // A new node in the order and among its siblings, not yet in the index nor reported.
    DataNode *make_node(DataNode *parent, size_t position, QString key, QString text, int image,
        int selected_image);
    // The last child of `parent` (nullptr: the top level) with a key of the given hash.
    DataNode *add_hashed_child(DataNode *parent, QString key, size_t hash, QString text);
    void place(DataNode *node, DataNode *parent, size_t position);
    void keep_sorted(DataNode *parent);
    void report_reset();
    void report_change(const DataNode *node);
    void assign_key(DataNode *node, QString key);

    NodeStore store_;
    std::vector<DataNode *> order_; // every node, made in store_
    std::vector<quint64> heads_; // key_head() of order_[i]
    std::vector<DataNode *> roots_;
    KeyIndex by_key_;
    DataNode *selected_ = nullptr;
    DataTreeObserver *observer_ = nullptr;
    bool visible_ = true;
    bool reset_pending_ = false;
};

} // namespace model
