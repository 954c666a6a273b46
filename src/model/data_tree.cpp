/*
 * Keeps a tree of nodes that can be reached by key, by 1-based position in one overall order, or
 * through parents and children. Node memory comes in blocks that never move, so a pointer stays
 * good until its node is removed or the tree is cleared; keys are found through an open-addressing
 * hash index. Two parallel arrays hold the nodes and their packed key heads, and a node's index is
 * its array position plus one. Additions and removals bring all of these in step before the
 * observer is told, and changes made while the tree is invisible merge into one later reset.
 */
#include "model/data_tree.h"

#include "core/address_sanitizer.h"

#include <QtEndian>
#include <algorithm>

// The packed key head takes a 64-bit move out of an SSE register, which only x86-64 has (32-bit
// x86 with SSE2 does not).
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define ZOR_KEY_HEAD_SSE2 1
#include <emmintrin.h>
#endif

namespace model {

namespace {

// Texts that differ only in case count as equal, which lets sorting and insertion keep such nodes
// in the order they came.
bool text_less(const DataNode *a, const DataNode *b)
{
    return QString::compare(a->text(), b->text(), Qt::CaseInsensitive) < 0;
}

void collect_subtree(DataNode *node, std::vector<DataNode *> &out)
{
    out.push_back(node);
    for (DataNode *child : node->children())
        collect_subtree(child, out);
}

} // namespace

// Packs the first seven characters into the low 56 bits, the first one highest, and pads a short
// key with zeros: AB gives 0x41420000000000. Different keys can share a head, so equal heads do
// not prove equal keys. Both paths must give the same value for the same key.
quint64 key_head_of(QStringView key)
{
#if defined(ZOR_KEY_HEAD_SSE2) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // A key of eight characters and more, as a record's is: its first eight at once, each
    // beyond ASCII made 0, the first seven kept.
    if (key.size() >= 8) {
        // The load reads 16 bytes, exactly eight UTF-16 characters, so shorter keys have to take
        // the loop below.
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(key.data()));
        // Characters past a byte become 0xFF, which the check for ASCII makes 0 as well.
        const __m128i bytes = _mm_packus_epi16(chars, chars);
        const __m128i ascii = _mm_andnot_si128(
            _mm_cmplt_epi8(bytes, _mm_setzero_si128()), bytes); // a byte above 127 reads < 0
        const quint64 packed = quint64(_mm_cvtsi128_si64(ascii));
        // Packing leaves the first character in the lowest byte; the swap brings it to the highest
        // and the shift drops the eighth, so ABCDEFGH gives 0x41424344454647.
        return qbswap(packed) >> 8;
    }
#endif
    quint64 head = 0;
    for (qsizetype i = 0; i < 7; ++i) {
        const char16_t c = i < key.size() ? key[i].unicode() : 0;
        head = head << 8 | (c < 128 ? c : 0);
    }
    return head;
}

DataNode *DataTree::KeyIndex::find(QStringView key) const
{
    // An index without entries may have no slots at all, and the probe cannot run on an empty
    // table.
    if (size_ == 0)
        return nullptr;
    return slots_[find_slot(key, hash_of(key))].node;
}

void DataTree::KeyIndex::prefetch_hash(size_t hash) const
{
#if defined(__GNUC__) || defined(__clang__)
    if (!slots_.empty())
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#else
    Q_UNUSED(hash);
#endif
}

size_t DataTree::KeyIndex::hash_of(QStringView key) const
{
    // Every index uses the same global seed, so a hash stored in one tree's slot can be reused
    // when another tree takes the entry.
    return qHash(key, QHashSeed::globalSeed());
}

// The slot holding the key, or the empty slot that ends its probe.
size_t DataTree::KeyIndex::find_slot(QStringView key, size_t hash) const
{
    // The slot count is a power of two, as the mask requires, and at most half of the slots are
    // full, so the probe always meets an empty one and ends.
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (!slot.node || (slot.hash == hash && slot.node->key() == key))
            return i;
    }
}

// Grows the table before probing, so the slot stays valid for fill as long as nothing else changes
// the index in between. A first table of 16 slots takes eight keys; the ninth doubles it to 32.
// The slot may already hold the key, which callers must rule out before filling.
size_t DataTree::KeyIndex::place_hashed(QStringView key, size_t hash)
{
    if ((size_ + 1) * 2 > slots_.size())
        rehash(std::max<size_t>(slots_.size() * 2, 16));
    return find_slot(key, hash);
}

// Overwrites the slot unchecked and counts a new entry, so the slot must be free. The node must
// already carry its key, because probes compare with it.
void DataTree::KeyIndex::fill(size_t place, size_t hash, DataNode *node)
{
    slots_[place] = {hash, node};
    ++size_;
}

// Linear probing closes the gap by moving later entries of the probe back.
void DataTree::KeyIndex::remove(QStringView key)
{
    if (size_ == 0)
        return;
    const size_t mask = slots_.size() - 1;
    size_t gap = find_slot(key, hash_of(key));
    if (!slots_[gap].node)
        return;
    // With 16 slots, let 14 and 15 hold entries of home 14 and slot 0 one of home 0. Removing the
    // first moves the entry from 15 to 14 and makes 15 the gap; the entry in slot 0 is at home and
    // stays, and slot 15 is wiped. Simply emptying slot 14 would end the probe there and lose the
    // entry in 15.
    for (size_t i = (gap + 1) & mask; slots_[i].node; i = (i + 1) & mask) {
        const size_t home = slots_[i].hash & mask;
        // The entry may move to the gap unless its home lies cyclically in (gap, i].
        const bool home_between = gap <= i ? gap < home && home <= i : gap < home || home <= i;
        if (!home_between) {
            slots_[gap] = slots_[i];
            gap = i;
        }
    }
    slots_[gap] = Slot {};
    --size_;
}

std::vector<DataNode *> DataTree::KeyIndex::held_of(const KeyIndex &other) const
{
    std::vector<DataNode *> held;
    if (size_ == 0)
        return held;
    for (const Slot &slot : other.slots_) {
        if (slot.node && slots_[find_slot(slot.node->key(), slot.hash)].node)
            held.push_back(slot.node);
    }
    return held;
}

// Takes over every entry or none: at a key already held it undoes its additions and returns false.
// The other index is only read, so the caller has to empty it afterwards.
bool DataTree::KeyIndex::take_all(const KeyIndex &other)
{
    // Making room for both sets first rules out a rehash during the loop, which would make the
    // mask wrong.
    reserve(size_ + other.size_);
    const size_t mask = slots_.size() - 1;
    const std::vector<Slot> &entries = other.slots_;
    // The index is large and its slots are met at random: fetch a few entries ahead (here less
    // than half of the slots are full).
    constexpr size_t ahead = 48;
    for (size_t j = 0; j < entries.size(); ++j) {
#if defined(__GNUC__) || defined(__clang__)
        if (j + ahead < entries.size())
            __builtin_prefetch(&slots_[entries[j + ahead].hash & mask]);
#endif
        const Slot &entry = entries[j];
        if (!entry.node)
            continue;
        // The probe that finds the free slot passes the key if it is here.
        size_t i = entry.hash & mask;
        for (; slots_[i].node; i = (i + 1) & mask) {
            if (slots_[i].hash == entry.hash && slots_[i].node->key() == entry.node->key()) {
                // The entries before j were all added by this call, so removing their keys leaves
                // the former entries in place; only the larger table remains.
                for (size_t k = 0; k < j; ++k) {
                    if (entries[k].node)
                        remove(entries[k].node->key());
                }
                return false;
            }
        }
        slots_[i] = entry;
        ++size_;
    }
    return true;
}

void DataTree::KeyIndex::reserve(size_t n)
{
    size_t slots = 16;
    while (slots < n * 2)
        slots *= 2;
    if (slots > slots_.size())
        rehash(slots);
}

void DataTree::KeyIndex::rehash(size_t slots)
{
    // After the swap, old holds the former slots and slots_ the empty table that receives them;
    // the entry count does not change.
    std::vector<Slot> old(slots, Slot {});
    old.swap(slots_);
    put_all(old);
}

void DataTree::KeyIndex::put_all(const std::vector<Slot> &entries)
{
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : entries) {
        if (!slot.node)
            continue;
        // The keys are known to be distinct, so the first free slot from the home on will do and
        // no key is compared.
        size_t i = slot.hash & mask;
        while (slots_[i].node)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void DataTree::KeyIndex::release()
{
    std::vector<Slot>().swap(slots_);
    size_ = 0;
}

void DataTree::KeyIndex::clear()
{
    // Removal leaves no marks behind: an empty index has nothing to wipe.
    if (size_ != 0)
        std::fill(slots_.begin(), slots_.end(), Slot {});
    size_ = 0;
}

// Room that holds no node is poisoned for the address sanitizer until a node takes it, so that a
// pointer kept to a removed node is reported at its first use, as it would be if each node had
// an allocation of its own.
DataNode *DataTree::NodeStore::make()
{
    DataNode *room = nullptr;
    if (!free_.empty()) {
        room = free_.back();
        free_.pop_back();
    } else {
        // Blocks grow by half of the capacity: without a reserve the first three hold 64 nodes
        // each and the fourth 96.
        if (next_ == end_)
            add_block(std::max<size_t>(64, capacity_ / 2));
        room = next_++;
    }
    ASAN_UNPOISON_MEMORY_REGION(room, sizeof(DataNode));
    return new (room) DataNode;
}

// Ends the node without detaching it: the caller must already have taken it out of the key index,
// the order and its siblings.
void DataTree::NodeStore::destroy(DataNode *node)
{
    node->~DataNode();
    ASAN_POISON_MEMORY_REGION(node, sizeof(DataNode));
    free_.push_back(node);
}

void DataTree::NodeStore::reserve(size_t n)
{
    const size_t room = size_t(end_ - next_) + free_.size();
    if (n > room)
        add_block(std::max<size_t>(n - room, 64));
}

void DataTree::NodeStore::add_block(size_t nodes)
{
    // What is left of the newest block is kept as free room.
    for (DataNode *room = next_; room != end_; ++room)
        free_.push_back(room);
    void *block = ::operator new(nodes * sizeof(DataNode));
    ASAN_POISON_MEMORY_REGION(block, nodes * sizeof(DataNode));
    blocks_.push_back({block, nodes});
    next_ = static_cast<DataNode *>(block);
    end_ = next_ + nodes;
    capacity_ += nodes;
}

// The nodes stay where they are and only their blocks change owner, so pointers to them remain
// valid. The unused end of the other's newest block becomes free room, since this store goes on
// filling its own.
void DataTree::NodeStore::take_all(NodeStore &other)
{
    if (&other == this)
        return;
    for (DataNode *room = other.next_; room != other.end_; ++room)
        free_.push_back(room);
    free_.insert(free_.end(), other.free_.begin(), other.free_.end());
    blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
    capacity_ += other.capacity_;
    other.blocks_.clear();
    other.free_.clear();
    other.next_ = other.end_ = nullptr;
    other.capacity_ = 0;
}

void DataTree::NodeStore::release()
{
    // No destructor runs here: live nodes must have been destroyed before their blocks are freed.
    for (const Block &block : blocks_) {
        ASAN_UNPOISON_MEMORY_REGION(block.room, block.nodes * sizeof(DataNode));
        ::operator delete(block.room);
    }
    std::vector<Block>().swap(blocks_);
    std::vector<DataNode *>().swap(free_);
    next_ = end_ = nullptr;
    capacity_ = 0;
}

DataTree::~DataTree()
{
    for (DataNode *node : order_)
        node->~DataNode();
}

DataNode *DataTree::node(const QString &key) const
{
    // Nodes without a key are not in the index, so an empty key finds none of them.
    if (key.isEmpty())
        return nullptr;
    return by_key_.find(key);
}

DataNode *DataTree::node_at(int index) const
{
    if (index < 1 || index > count())
        return nullptr;
    return order_[size_t(index - 1)];
}

std::vector<DataNode *> &DataTree::siblings_of(DataNode *parent)
{
    return parent ? parent->children_ : roots_;
}

void DataTree::place(DataNode *node, DataNode *parent, size_t position)
{
    std::vector<DataNode *> &siblings = siblings_of(parent);
    // A sorted parent overrides the asked position: the node goes behind all texts that are not
    // greater. BETA added to alpha and Beta lands at position 2, after its equal. This needs the
    // children already in order and the node's text set.
    if (parent && parent->sorted_) {
        const auto at = std::upper_bound(siblings.begin(), siblings.end(), node, text_less);
        position = size_t(at - siblings.begin());
    }
    position = std::min(position, siblings.size());
    siblings.insert(siblings.begin() + qsizetype(position), node);
    node->parent_ = parent;
}

// Returns null and changes nothing for an empty or used key or an unknown relative. Without a
// relative the node becomes a root, in front for First and at the end for any other relation.
DataNode *DataTree::add(const QString &relative, Relation relation, const QString &key,
    const QString &text, int image, int selected_image)
{
    // An empty key is what a key builder gives for a number its digits cannot hold.
    if (key.isEmpty() || contains(key))
        return nullptr;
    DataNode *anchor = nullptr;
    if (!relative.isEmpty()) {
        anchor = node(relative);
        if (!anchor)
            return nullptr;
    }

    DataNode *parent = nullptr;
    size_t position = roots_.size();
    if (!anchor) {
        if (relation == Relation::First)
            position = 0;
    } else if (relation == Relation::Child) {
        parent = anchor;
        position = anchor->children_.size();
    } else {
        parent = anchor->parent_;
        const std::vector<DataNode *> &siblings = siblings_of(parent);
        const size_t at =
            size_t(std::find(siblings.begin(), siblings.end(), anchor) - siblings.begin());
        // For an anchor at position 2, Next gives 3 and Previous gives 2, which pushes the anchor
        // back by one.
        switch (relation) {
        case Relation::First:
            position = 0;
            break;
        case Relation::Next:
            position = at + 1;
            break;
        case Relation::Previous:
            position = at;
            break;
        default:
            position = siblings.size();
            break;
        }
    }

    return create(parent, position, key, text, image, selected_image);
}

// Unlike add, this accepts an empty key and makes a node that the key index does not know; a key
// in use still gives null.
DataNode *DataTree::add_child(DataNode *parent, QString key, QString text)
{
    const size_t hash = key.isEmpty() ? 0 : by_key_.hash_of(key);
    return add_hashed_child(parent, std::move(key), hash, std::move(text));
}

// Lets a caller hash keys and start fetching their slots before adding the nodes. Only the hash is
// kept, not a slot, so the index may grow in between.
DataTree::PreparedKey DataTree::prepare_key(QString key) const
{
    PreparedKey prepared;
    if (!key.isEmpty()) {
        prepared.hash_ = by_key_.hash_of(key);
        by_key_.prefetch_hash(prepared.hash_);
    }
    prepared.key_ = std::move(key);
    return prepared;
}

DataNode *DataTree::add_child(DataNode *parent, PreparedKey key, QString text)
{
    return add_hashed_child(parent, std::move(key.key_), key.hash_, std::move(text));
}

DataNode *DataTree::add_hashed_child(DataNode *parent, QString key, size_t hash, QString text)
{
    const size_t last = siblings_of(parent).size();
    if (key.isEmpty())
        return create(parent, last, QString(), std::move(text), 1, 1);
    // One look into the index both finds a key in use and makes the new key's place.
    const size_t slot = by_key_.place_hashed(key, hash);
    if (by_key_.at(slot))
        return nullptr;
    // make_node leaves the key index alone, so the slot found above is still valid when it is
    // filled.
    DataNode *created = make_node(parent, last, std::move(key), std::move(text), 1, 1);
    by_key_.fill(slot, hash, created);
    report_reset();
    return created;
}

// The text is set before place, which may sort by it, and both arrays are extended before
// assign_key, which writes the head at the node's index. The key index and the report are left to
// the caller.
DataNode *DataTree::make_node(
    DataNode *parent, size_t position, QString key, QString text, int image, int selected_image)
{
    DataNode *created = store_.make();
    created->text_ = std::move(text);
    created->image_ = image;
    created->selected_image_ = selected_image;
    order_.push_back(created);
    heads_.push_back(0);
    created->index_ = count();
    assign_key(created, std::move(key));
    place(created, parent, position);
    return created;
}

DataNode *DataTree::create(
    DataNode *parent, size_t position, QString key, QString text, int image, int selected_image)
{
    DataNode *created =
        make_node(parent, position, std::move(key), std::move(text), image, selected_image);
    // A key in use is not detected here and its slot would be overwritten, so callers check for it
    // first.
    if (!created->key_.isEmpty()) {
        size_t hash = 0;
        const size_t slot = by_key_.place(created->key_, hash);
        by_key_.fill(slot, hash, created);
    }
    report_reset();
    return created;
}

// Here n is the total wanted, not the number to add, whereas reserve_children counts further
// children.
void DataTree::reserve(int n)
{
    if (n <= 0)
        return;
    reserve_index(n);
    if (n > count())
        store_.reserve(size_t(n - count()));
}

void DataTree::reserve_index(int n)
{
    // Growing by at least half spares a rehash and a copy at each slightly larger request: a
    // capacity of 1000 asked for 1001 becomes 1500.
    const size_t room = by_key_.room();
    if (size_t(n) > room)
        by_key_.reserve(std::max(size_t(n), room + room / 2));
    if (size_t(n) > order_.capacity()) {
        order_.reserve(std::max(size_t(n), order_.capacity() + order_.capacity() / 2));
        heads_.reserve(order_.capacity());
    }
}

void DataTree::reserve_children(DataNode *parent, int n)
{
    std::vector<DataNode *> &children = siblings_of(parent);
    if (n > 0)
        children.reserve(children.size() + size_t(n));
}

// Moves the other tree's nodes behind this tree's own and leaves the other empty. A node whose key
// is held here is dropped with its whole subtree, even children whose keys are free.
void DataTree::adopt(DataTree &other)
{
    if (&other == this || other.empty())
        return;
    const int base = count();
    // The nodes come with the room they stand in.
    reserve_index(base + other.count());
    // A refused take leaves the entries here as they were, so held_of compares with this tree's
    // own keys alone; after the removals the second take meets no duplicate.
    if (!by_key_.take_all(other.by_key_)) {
        // Only the uppermost of the nodes whose keys are taken need removing: the rest go with
        // them.
        std::vector<DataNode *> held = by_key_.held_of(other.by_key_);
        std::sort(held.begin(), held.end());
        std::vector<DataNode *> refused;
        for (DataNode *node : held) {
            bool below_held = false;
            // The whole chain of parents is searched, since a node with a free key may lie between
            // two held ones. Removing a node after its ancestor would touch a destroyed node.
            for (DataNode *up = node->parent_; up && !below_held; up = up->parent_)
                below_held = std::binary_search(held.begin(), held.end(), up);
            if (!below_held)
                refused.push_back(node);
        }
        for (DataNode *node : refused)
            other.remove(node);
        by_key_.take_all(other.by_key_);
    }
    // The staged nodes lie cold in memory: each is asked for a few ahead of its renumbering.
    constexpr size_t ahead = 8;
    const std::vector<DataNode *> &moved = other.order_;
    for (size_t i = 0; i < moved.size(); ++i) {
#if defined(__GNUC__) || defined(__clang__)
        if (i + ahead < moved.size())
            __builtin_prefetch(&moved[i + ahead]->index_);
#endif
        // With 100 nodes here, the other's node 1 becomes 101, matching its new place in the
        // order. The removals had to come first because they renumber the other tree.
        moved[i]->index_ += base;
        order_.push_back(moved[i]);
    }
    heads_.insert(heads_.end(), other.heads_.begin(), other.heads_.end());
    roots_.insert(roots_.end(), other.roots_.begin(), other.roots_.end());

    // The blocks change owner and the other order is emptied, so the other's destructor no longer
    // reaches these nodes. Its selection is dropped, not carried over.
    store_.take_all(other.store_);
    other.order_.clear();
    other.heads_.clear();
    other.roots_.clear();
    other.by_key_.clear();
    other.selected_ = nullptr;
    other.report_reset();
    report_reset();
}

void DataTree::remove(DataNode *node)
{
    if (!node)
        return;
    std::vector<DataNode *> doomed;
    collect_subtree(node, doomed);

    std::vector<DataNode *> &siblings = siblings_of(node->parent_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());

    int first_index = node->index_;
    for (DataNode *gone : doomed) {
        first_index = std::min(first_index, gone->index_);
        if (!gone->key_.isEmpty())
            by_key_.remove(gone->key_);
        if (selected_ == gone)
            selected_ = nullptr;
        // Positions start at 1, so index 0 can mark the removed nodes for the pass below.
        gone->index_ = 0;
    }
    // Both arrays close up in one pass from the first removed position.
    size_t kept = size_t(first_index - 1);
    // In A B C D with D below B, removing B starts at array position 1: C moves there with its
    // head and gets index 2, and both arrays shrink to two entries.
    for (size_t i = kept; i < order_.size(); ++i) {
        DataNode *n = order_[i];
        if (n->index_ == 0)
            continue;
        order_[kept] = n;
        heads_[kept] = heads_[i];
        n->index_ = int(++kept);
    }
    order_.resize(kept);
    heads_.resize(kept);
    // Destroyed only now, because the pass above still reads the index of the removed nodes.
    for (DataNode *gone : doomed)
        store_.destroy(gone);
    report_reset();
}

void DataTree::clear()
{
    // The store frees its blocks as raw memory, so the destructors run first, while the order
    // still lists the nodes.
    for (DataNode *node : order_)
        node->~DataNode();
    store_.release();
    // The room of the order and the index goes too: a tree that held a profile's records would
    // otherwise keep a megabyte or two for the next fill.
    std::vector<DataNode *>().swap(order_);
    std::vector<quint64>().swap(heads_);
    std::vector<DataNode *>().swap(roots_);
    by_key_.release();
    selected_ = nullptr;
    report_reset();
}

// Keeps the array of heads in step with the node's own head, for which the node's index must be
// set. Updating the key index is the caller's part.
void DataTree::assign_key(DataNode *node, QString key)
{
    node->set_key(std::move(key));
    heads_[size_t(node->index_ - 1)] = node->key_head_;
}

bool DataTree::set_key(DataNode *node, const QString &key)
{
    if (!node)
        return false;
    if (key == node->key_)
        return true;
    if (contains(key))
        return false;
    // The old key leaves the index before the node changes, because the removal finds the entry by
    // comparing with the node's current key. An empty new key leaves the node out of the index.
    if (!node->key_.isEmpty())
        by_key_.remove(node->key_);
    assign_key(node, key);
    if (!key.isEmpty()) {
        size_t hash = 0;
        const size_t place = by_key_.place(key, hash);
        by_key_.fill(place, hash, node);
    }
    report_change(node);
    return true;
}

void DataTree::set_text(DataNode *node, const QString &text)
{
    if (!node || node->text_ == text)
        return;
    node->text_ = text;
    // A new text can move the node among sorted siblings, so the observer gets a reset instead of
    // a single change.
    if (node->parent_ && node->parent_->sorted_) {
        keep_sorted(node->parent_);
        report_reset();
    } else {
        report_change(node);
    }
}

void DataTree::set_images(DataNode *node, int image, int selected_image)
{
    if (!node)
        return;
    node->image_ = image;
    node->selected_image_ = selected_image;
    report_change(node);
}

void DataTree::set_expanded(DataNode *node, bool expanded)
{
    if (!node || node->expanded_ == expanded)
        return;
    node->expanded_ = expanded;
    report_change(node);
}

void DataTree::set_checked(DataNode *node, bool checked)
{
    if (!node || node->checked_ == checked)
        return;
    node->checked_ = checked;
    report_change(node);
}

void DataTree::set_sorted(DataNode *node, bool sorted)
{
    if (!node || node->sorted_ == sorted)
        return;
    // Affects the direct children only. Turning sorting off leaves them in their present order and
    // reports nothing.
    node->sorted_ = sorted;
    if (sorted) {
        keep_sorted(node);
        report_reset();
    }
}

void DataTree::set_colors(DataNode *node, const QColor &fore, const QColor &back)
{
    if (!node)
        return;
    node->fore_color_ = fore;
    node->back_color_ = back;
    report_change(node);
}

// Searches the siblings from the front, so walking a long list by repeated calls takes quadratic
// time.
DataNode *DataTree::next_sibling(const DataNode *node) const
{
    if (!node)
        return nullptr;
    const std::vector<DataNode *> &siblings = node->parent_ ? node->parent_->children_ : roots_;
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.end() || at + 1 == siblings.end())
        return nullptr;
    return *(at + 1);
}

DataNode *DataTree::last_sibling(const DataNode *node) const
{
    if (!node)
        return nullptr;
    const std::vector<DataNode *> &siblings = node->parent_ ? node->parent_->children_ : roots_;
    return siblings.empty() ? nullptr : siblings.back();
}

DataNode *DataTree::root_of(const DataNode *node) const
{
    // The cast only allows a non-const result; the walk changes nothing, and a root gives itself.
    auto *walk = const_cast<DataNode *>(node);
    while (walk && walk->parent_)
        walk = walk->parent_;
    return walk;
}

void DataTree::set_visible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (visible && reset_pending_) {
        // Cleared before the call, so a reset that becomes pending again while the observer runs
        // is not lost.
        reset_pending_ = false;
        if (observer_)
            observer_->tree_reset();
    }
}

void DataTree::keep_sorted(DataNode *parent)
{
    // The sort is stable, so equal texts keep their order; the nodes' indexes and the overall
    // order do not change.
    std::stable_sort(parent->children_.begin(), parent->children_.end(), text_less);
}

void DataTree::report_reset()
{
    if (!observer_)
        return;
    if (!visible_)
        reset_pending_ = true;
    else
        observer_->tree_reset();
}

void DataTree::report_change(const DataNode *node)
{
    if (!observer_)
        return;
    // No node is remembered while the tree is invisible, so one removed before the tree is shown
    // again leaves no stale pointer; the price is a full reset even for a single change.
    if (!visible_)
        reset_pending_ = true;
    else
        observer_->node_changed(*node);
}

} // namespace model
