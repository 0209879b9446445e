#include "platform/TriggerSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace lumo {

namespace {

// A body whose bounds span more cells than this is tested against every body directly: cheaper
// than filling the grid with it (the field boundary covers the whole play area).
constexpr float kMaxCellsPerBody = 32;
// Cell coordinates beyond this are treated like a large body, so they never overflow.
constexpr float kMaxCellCoord = 1e8f;

bool Related(const GameObject* a, const GameObject* b) {
    for (const Transform* t = a->transform().parent(); t; t = t->parent())
        if (t->gameObject() == b) return true;
    for (const Transform* t = b->transform().parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

bool ContactLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

void TriggerSystem::SetCellSize(float size) {
    if (!std::isfinite(size) || !(size > 0.f)) return;
    cellSize_ = size;
    inverseCell_ = 1.f / size;
}

void TriggerSystem::Register(Collider* collider) {
    uint64_t order = collider->creationOrder();
    auto it = std::upper_bound(colliders_.begin(), colliders_.end(), order,
                               [](uint64_t o, const Entry& e) { return o < e.order; });
    colliders_.insert(it, Entry{order, Ref<Collider>(collider)});
}

void TriggerSystem::Unregister(Collider* collider) {
    uint64_t order = collider->creationOrder();
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    if (it != colliders_.end() && it->order == order) colliders_.erase(it);

    std::vector<Contact> ended;
    auto keep = std::remove_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        if (c.a != order && c.b != order) return false;
        ended.push_back(c);
        return true;
    });
    contacts_.erase(keep, contacts_.end());
    // Removed by a handler while a pass runs (a scene loaded on the spot): the pass drops what is
    // left of it; no events, since objects may already be freed.
    if (inPass_) return;
    for (const Contact& c : ended) DeliverExit(c);
}

bool TriggerSystem::IsTouching(const Collider* a, const Collider* b) const {
    if (!a || !b) return false;
    uint64_t x = std::min(a->creationOrder(), b->creationOrder());
    uint64_t y = std::max(a->creationOrder(), b->creationOrder());
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{x, y},
                               [](const Contact& c, const std::pair<uint64_t, uint64_t>& k) {
                                   return ContactLess(c.a, c.b, k.first, k.second);
                               });
    return it != contacts_.end() && it->a == x && it->b == y;
}

bool TriggerSystem::CanTakePart(const Collider* c) {
    return c && !c->IsDestroyed() && c->enabled && c->started() && c->gameObject()->activeInHierarchy();
}

void TriggerSystem::Deliver(Collider* self, Collider* other, bool enter) {
    Ref<GameObject> object(self->gameObject());
    Ref<Collider> otherRef(other);
    const size_t n = self->gameObject()->components().size();
    for (size_t i = 0; i < n; ++i) {
        // Re-resolve each time: a handler may free everything by loading a scene on the spot.
        GameObject* o = object.Raw();
        if (!o || !otherRef.Raw() || i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        if (!c->started() || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

void TriggerSystem::DeliverExit(const Contact& c) {
    Collider* a = c.ca.Raw();
    Collider* b = c.cb.Raw();
    if (c.toldA && a && b) Deliver(a, b, false);
    a = c.ca.Raw();
    b = c.cb.Raw();
    if (c.toldB && a && b) Deliver(b, a, false);
}

void TriggerSystem::CollectBodies() {
    // A few colliders are swept; only more of them go through the grid, which needs their cells.
    useGrid_ = colliders_.size() > kMaxSweepBodies;
    // Room for every collider, filled in place and trimmed to those taking part: no temporary body
    // copied in, and no capacity check per body.
    const size_t most = colliders_.size();
    bodies_.resize(most);
    bounds_.resize(most);
    layers_.resize(most);
    cellRanges_.resize(useGrid_ ? most : 0);
    size_t w = 0, n = 0;
    for (size_t r = 0; r < colliders_.size(); ++r) {
        Collider* c = colliders_[r].ref.Raw();
        if (!c) continue;  // freed without saying goodbye: forget it
        colliders_[w++] = colliders_[r];
        if (!CanTakePart(c)) continue;
        Body& b = bodies_[n];
        b.large = false;
        b.shape = c->WorldShape();
        const glm::vec2 lo = b.shape.boundsMin * inverseCell_, hi = b.shape.boundsMax * inverseCell_;
        // Also false for NaN: such a shape takes part in nothing.
        if (!(std::abs(lo.x) < kMaxCellCoord && std::abs(lo.y) < kMaxCellCoord &&
              std::abs(hi.x) < kMaxCellCoord && std::abs(hi.y) < kMaxCellCoord)) {
            if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
                continue;
            b.large = true;
        }
        if (useGrid_) {
            glm::ivec4 cells{0};
            if (!b.large) {
                cells = {CellOf(b.shape.boundsMin.x), CellOf(b.shape.boundsMin.y),
                         CellOf(b.shape.boundsMax.x), CellOf(b.shape.boundsMax.y)};
                const float cellsAcross = float(cells.z - cells.x + 1);
                const float cellsDown = float(cells.w - cells.y + 1);
                b.large = cellsAcross * cellsDown > kMaxCellsPerBody;
            }
            cellRanges_[n] = cells;
        }
        b.collider = c;
        b.object = c->gameObject();
        b.order = c->creationOrder();
        b.trigger = c->isTrigger;
        b.layer = c->layer;
        b.mask = c->mask;
        bounds_[n] = {b.shape.boundsMin, b.shape.boundsMax};
        layers_[n] = {b.layer, b.mask};
        ++n;
    }
    colliders_.resize(w);
    bodies_.resize(n);
    bounds_.resize(n);
    layers_.resize(n);
    if (useGrid_) cellRanges_.resize(n);
}

void TriggerSystem::TestPair(uint32_t i, uint32_t j) {
    const Body& a = bodies_[i];
    const Body& b = bodies_[j];
    if (!a.trigger && !b.trigger) return;
    if (a.object == b.object) return;
    if (!a.shape.Overlaps(b.shape)) return;
    if (Related(a.object, b.object)) return;
    pairs_.push_back(i < j ? Pair{i, j} : Pair{j, i});
}

uint32_t TriggerSystem::HashOf(int32_t x, int32_t y, uint32_t mask) {
    return (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) & mask;
}

void TriggerSystem::PickQuietGroup() {
    // The commonest layer and mask whose bodies never meet each other (a chain's rolling balls): they
    // stay out of the grid and only look up the others in it.
    signatures_.clear();
    size_t last = 0;
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        const glm::uvec2 key = layers_[i];
        if ((key.x & key.y) != 0 || bodies_[i].large) continue;
        // Bodies of one kind usually come one after another: try the last one found first.
        if (last < signatures_.size() && signatures_[last].x == key.x && signatures_[last].y == key.y) {
            ++signatures_[last].z;
            continue;
        }
        auto it = std::find_if(signatures_.begin(), signatures_.end(),
                               [key](const glm::uvec4& sg) { return sg.x == key.x && sg.y == key.y; });
        if (it == signatures_.end()) {
            signatures_.push_back({key.x, key.y, 1u, 0u});
            last = signatures_.size() - 1;
        } else {
            ++it->z;
            last = size_t(it - signatures_.begin());
        }
    }
    hasQuiet_ = false;
    uint32_t best = kMinQuietGroup - 1;
    for (const glm::uvec4& sg : signatures_)
        if (sg.z > best) {
            best = sg.z;
            quiet_ = {sg.x, sg.y};
            hasQuiet_ = true;
        }
}

void TriggerSystem::SweepPairs() {
    // Bodies by the left edge of their bounds: each meets only those that start before its right
    // edge, a few neighbours (and the field boundary, which spans them all).
    const uint32_t n = uint32_t(bodies_.size());
    const glm::vec4* box = bounds_.data();
    const glm::uvec2* layer = layers_.data();
    auto before = [](const SweepEntry& a, const SweepEntry& b) {
        return a.left != b.left ? a.left < b.left : a.body < b.body;
    };
    // The same bodies as last pass have moved little: last pass's order, sorted again by insertion,
    // costs a few steps per body.
    bool same = sweepOrders_.size() == n;
    for (uint32_t i = 0; same && i < n; ++i) same = sweepOrders_[i] == bodies_[i].order;
    if (same) {
        for (SweepEntry& e : sweep_) e.left = box[e.body].x;
        for (uint32_t p = 1; p < n; ++p)
            for (uint32_t q = p; q > 0 && before(sweep_[q], sweep_[q - 1]); --q)
                std::swap(sweep_[q], sweep_[q - 1]);
    } else {
        sweep_.clear();
        sweepOrders_.clear();
        for (uint32_t i = 0; i < n; ++i) {
            sweep_.push_back({box[i].x, i});
            sweepOrders_.push_back(bodies_[i].order);
        }
        std::sort(sweep_.begin(), sweep_.end(), before);
    }
    for (uint32_t p = 0; p < n; ++p) {
        const uint32_t i = sweep_[p].body;
        const glm::vec4 a = box[i];
        const glm::uvec2 la = layer[i];
        for (uint32_t q = p + 1; q < n && sweep_[q].left < a.z; ++q) {
            const uint32_t j = sweep_[q].body;
            const glm::vec4& b = box[j];
            const glm::uvec2 lb = layer[j];
            const bool close =
                (b.z > a.x) & (a.w > b.y) & (b.w > a.y) & ((la.x & lb.y) != 0) & ((lb.x & la.y) != 0);
            if (close) TestPair(i, j);
        }
    }
}

void TriggerSystem::FindPairs() {
    pairs_.clear();
    if (!useGrid_) {
        SweepPairs();
        SortPairs();
        return;
    }
    cells_.clear();
    large_.clear();
    quietBodies_.clear();
    PickQuietGroup();
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        const Body& b = bodies_[i];
        if (b.large) {
            large_.push_back(i);
            continue;
        }
        if (hasQuiet_ && layers_[i] == quiet_) {
            quietBodies_.push_back(i);
            continue;
        }
        const glm::ivec4& r = cellRanges_[i];
        const int32_t x0 = r.x, x1 = r.z, y0 = r.y, y1 = r.w;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) cells_.push_back({x, y, i, 0});
    }

    // Spatial hash: cells are spread over a power-of-two table by a counting sort. Different cells
    // may share a bucket; entries are compared by their real cell.
    // With quiet bodies looking up the grid, a roomier table keeps their look-ups off other cells.
    size_t buckets = 16;
    const size_t wanted = hasQuiet_ ? std::max<size_t>(64, 4 * cells_.size()) : cells_.size();
    while (buckets < wanted) buckets <<= 1;
    const uint32_t mask = uint32_t(buckets - 1);
    bucketStart_.assign(buckets + 1, 0);
    for (CellEntry& e : cells_) {
        e.bucket = HashOf(e.x, e.y, mask);
        ++bucketStart_[e.bucket + 1];
    }
    for (size_t k = 1; k <= buckets; ++k) bucketStart_[k] += bucketStart_[k - 1];
    sorted_.resize(cells_.size());
    for (const CellEntry& e : cells_) sorted_[bucketStart_[e.bucket]++] = e;
    // Filling advanced each start to the next bucket's start; shift back.
    for (size_t k = buckets; k > 0; --k) bucketStart_[k] = bucketStart_[k - 1];
    bucketStart_[0] = 0;

    const glm::vec4* box = bounds_.data();
    const glm::uvec2* layer = layers_.data();
    auto apart = [box](uint32_t i, uint32_t j) {
        const glm::vec4 &a = box[i], &b = box[j];
        return a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
    };
    auto meet = [layer](uint32_t i, uint32_t j) {
        return ((layer[i].x & layer[j].y) != 0) & ((layer[j].x & layer[i].y) != 0);
    };
    for (size_t k = 0; k < buckets; ++k) {
        const uint32_t s = bucketStart_[k], e = bucketStart_[k + 1];
        for (uint32_t p = s; p + 1 < e; ++p) {
            const CellEntry& cp = sorted_[p];
            for (uint32_t q = p + 1; q < e; ++q) {
                const CellEntry& cq = sorted_[q];
                const glm::vec4 &a = box[cp.body], &b = box[cq.body];
                // One branch instead of seven: the outcome of each test is hard to predict.
                const bool close = (cp.x == cq.x) & (cp.y == cq.y) & (a.z > b.x) & (b.z > a.x) & (a.w > b.y) &
                                   (b.w > a.y) & meet(cp.body, cq.body);
                if (!close) continue;
                // Two bodies share every cell their bounds' intersection covers: report the pair
                // only from the cell holding that intersection's lower corner.
                if (CellOf(std::max(a.x, b.x)) != cp.x || CellOf(std::max(a.y, b.y)) != cp.y) continue;
                TestPair(cp.body, cq.body);
            }
        }
    }

    // The quiet bodies look up the grid cells they cover; the same lower-corner rule reports each
    // pair once.
    if (!cells_.empty())
        for (const uint32_t i : quietBodies_) {
            const glm::vec4& a = box[i];
            const glm::ivec4& r = cellRanges_[i];
            const int32_t x0 = r.x, x1 = r.z, y0 = r.y, y1 = r.w;
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x) {
                    const uint32_t k = HashOf(x, y, mask);
                    for (uint32_t p = bucketStart_[k], e = bucketStart_[k + 1]; p < e; ++p) {
                        const CellEntry& c = sorted_[p];
                        const glm::vec4& b = box[c.body];
                        const bool close = (c.x == x) & (c.y == y) & (a.z > b.x) & (b.z > a.x) & (a.w > b.y) &
                                           (b.w > a.y) & meet(i, c.body);
                        if (!close) continue;
                        if (CellOf(std::max(a.x, b.x)) != x || CellOf(std::max(a.y, b.y)) != y) continue;
                        TestPair(i, c.body);
                    }
                }
        }

    for (size_t l = 0; l < large_.size(); ++l) {
        const uint32_t i = large_[l];
        for (uint32_t j = 0; j < bodies_.size(); ++j) {
            if (j == i || (bodies_[j].large && j < i)) continue;  // large pairs once
            if (meet(i, j) && !apart(i, j)) TestPair(i, j);
        }
    }

    SortPairs();
}

void TriggerSystem::SortPairs() {
    if (pairs_.size() < 2) return;
    // Bodies are in creation order, so index order is creation order. A pass usually finds a few
    // pairs among many bodies: sorted by insertion, they cost less than a count over every body.
    if (pairs_.size() <= kMaxInsertionSortPairs) {
        auto before = [](const Pair& x, const Pair& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; };
        for (size_t a = 1; a < pairs_.size(); ++a)
            for (size_t b = a; b > 0 && before(pairs_[b], pairs_[b - 1]); --b)
                std::swap(pairs_[b - 1], pairs_[b]);
        return;
    }
    // More of them: a counting sort by the first body, then each body's few partners in order.
    pairStart_.assign(bodies_.size() + 1, 0);
    for (const Pair& pr : pairs_) ++pairStart_[pr.i + 1];
    for (size_t k = 1; k < pairStart_.size(); ++k) pairStart_[k] += pairStart_[k - 1];
    pairsSorted_.resize(pairs_.size());
    for (const Pair& pr : pairs_) pairsSorted_[pairStart_[pr.i]++] = pr;
    for (size_t g = 0, from = 0; g < bodies_.size(); ++g) {
        const size_t to = pairStart_[g];
        for (size_t a = from + 1; a < to; ++a)
            for (size_t b = a; b > from && pairsSorted_[b - 1].j > pairsSorted_[b].j; --b)
                std::swap(pairsSorted_[b - 1], pairsSorted_[b]);
        from = to;
    }
    pairs_.swap(pairsSorted_);
}

void TriggerSystem::RunPass() {
    inPass_ = true;
    CollectBodies();
    FindPairs();

    // Compare with the previous contacts; both lists are in (older, newer) creation order.
    // Kept contacts are compacted in place.
    ended_.clear();
    started_.clear();
    size_t p = 0, q = 0, w = 0;
    while (p < contacts_.size() || q < pairs_.size()) {
        if (q == pairs_.size()) {
            ended_.push_back(contacts_[p++]);
            continue;
        }
        const uint64_t a = bodies_[pairs_[q].i].order, b = bodies_[pairs_[q].j].order;
        if (p == contacts_.size() || ContactLess(a, b, contacts_[p].a, contacts_[p].b)) {
            started_.push_back(pairs_[q++]);
        } else if (contacts_[p].a == a && contacts_[p].b == b) {
            contacts_[w++] = contacts_[p++];
            ++q;
        } else {
            ended_.push_back(contacts_[p++]);
        }
    }
    contacts_.resize(w);

    // Handlers run from here on. Only RunPass touches the scratch lists, so they stay put.
    for (const Contact& c : ended_) DeliverExit(c);

    begun_.clear();
    for (const Pair& pr : started_) {
        Contact c{bodies_[pr.i].order, bodies_[pr.j].order, Ref<Collider>(bodies_[pr.i].collider),
                  Ref<Collider>(bodies_[pr.j].collider)};
        // get() reads none once destroyed, so an earlier handler's removal skips the event.
        if (!CanTakePart(c.ca.get()) || !CanTakePart(c.cb.get())) continue;
        Deliver(c.ca.get(), c.cb.get(), true);
        c.toldA = true;
        if (CanTakePart(c.ca.get()) && CanTakePart(c.cb.get())) {
            Deliver(c.cb.get(), c.ca.get(), true);
            c.toldB = true;
        }
        begun_.push_back(c);
    }

    if (!begun_.empty()) {
        // Merge the few new contacts in from the back, without a second list.
        size_t old = contacts_.size(), add = begun_.size();
        contacts_.resize(old + add);
        size_t i = old, j = add, k = old + add;
        while (j > 0) {
            if (i > 0 &&
                ContactLess(begun_[j - 1].a, begun_[j - 1].b, contacts_[i - 1].a, contacts_[i - 1].b))
                contacts_[--k] = contacts_[--i];
            else
                contacts_[--k] = begun_[--j];
        }
    }
    // Only a scene loaded on the spot by a handler frees colliders during the pass.
    std::erase_if(contacts_, [](const Contact& c) { return !c.ca.Raw() || !c.cb.Raw(); });
    inPass_ = false;
}

}  // namespace lumo
