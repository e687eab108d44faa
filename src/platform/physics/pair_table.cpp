/*
 * Implements an open-addressed hash table with linear probing, where key 0 marks an empty slot and
 * so cannot be stored. Lookup, insertion and removal walk forward from the key's home slot,
 * wrapping at the end, until they meet the key or an empty slot. Keeping the table at most half
 * full guarantees such a slot.
 */
#include "platform/physics/volume_records.h"

namespace sb {

size_t PairTable::Home(uint64_t key) const {
    // A 64-bit mix, so that serials close together spread over the table.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (slots_.size() - 1);
}

PairTable::Entry* PairTable::Find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Entry& e = slots_[i];
        if (e.key == key) return &e;
        if (e.key == 0) return nullptr;
    }
}

PairTable::Entry& PairTable::Insert(uint64_t key) {
    // Runs before the search, so even a key already present may trigger growth, which leaves
    // earlier pointers and references into the table stale.
    if ((size_ + 1) * 2 > static_cast<int>(slots_.size())) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Entry& e = slots_[i];
        if (e.key == key) return e;
        if (e.key == 0) {
            e = Entry{};
            e.key = key;
            ++size_;
            return e;
        }
    }
}

void PairTable::Erase(uint64_t key) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i].key != key) {
        if (slots_[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later entries of the run back, so lookups never stop early at the hole.
    size_t hole = i;
    for (size_t j = (hole + 1) & mask; slots_[j].key != 0; j = (j + 1) & mask) {
        const size_t home = Home(slots_[j].key);
        // An entry stays if its home lies after the hole on the way round to it: with hole 62 and
        // j 1 in 64 slots, home 62 moves but homes 63 and 0 stay.
        const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Entry{};
    --size_;
}

void PairTable::Grow() {
    std::vector<Entry> old;
    old.swap(slots_);
    // Doubling from 64 keeps the size a power of two, which the index masks rely on.
    slots_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    size_ = 0;
    for (const Entry& e : old)
        if (e.key != 0) Insert(e.key) = e;
}

}  // namespace sb
