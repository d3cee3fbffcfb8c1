// The NTX reader: walks the tree in order and checks each page against the header, so a
// damaged or foreign file is refused with a message instead of being trusted.
#include <set>

#include "platform/dbf/error.h"
#include "platform/dbf/ntx.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

using namespace literals;

// Good for one run, which moves the collected tree out. The header fields are checked first
// because walk derives its page bounds from them.
class Walker {
public:
    Walker(std::span<const std::byte> image, std::string_view file) : image_(image), file_(file) {}

    NtxTree run() {
        if (image_.size() < kNtxPage) fail("arquivo menor que o cabeçalho"_cp);
        const auto sig = u16(0);
        if (sig != 3 && sig != 6) fail("assinatura desconhecida");
        tree_.info.version = u16(2);
        tree_.info.key_length = u16(14);
        tree_.max_items = u16(18);
        const std::size_t k = tree_.info.key_length;
        if (k == 0 || u16(12) != k + 8) fail("tamanho de chave incoerente");
        // Besides rejecting nonsense, this guarantees that max_items + 1 offsets and items fit in
        // a page, so walk can read any slot up to n once n is within max_items.
        if (tree_.max_items < 2 || (tree_.max_items + 1) * (k + 10) > kNtxPage - 2) fail("itens por página incoerentes"_cp);
        tree_.info.expression = text(22, 256);
        tree_.info.tag = text(538, 12);
        half_ = u16(20);
        walk(u32(4), 1, true);
        return std::move(tree_);
    }

private:
    [[noreturn]] void fail(std::string_view why) const {
        throw TableError(TableFault::BadOrder, std::string(file_), 0, "", std::string("índice inválido: "_cp) + std::string(why));
    }
    // Has no range check of its own: run first makes sure of a whole header page, and walk calls
    // check_page before reading a page.
    [[nodiscard]] std::size_t byte(std::size_t at) const { return std::to_integer<std::size_t>(image_[at]); }
    [[nodiscard]] std::size_t u16(std::size_t at) const { return byte(at) | (byte(at + 1) << 8); }
    [[nodiscard]] std::size_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    [[nodiscard]] std::string text(std::size_t at, std::size_t n) const {
        std::string s;
        for (std::size_t i = at; i < at + n && byte(i) != 0; ++i) s += static_cast<char>(byte(i));
        return s;
    }

    void check_page(std::size_t page, int depth) {
        if (page < kNtxPage || page % kNtxPage != 0 || page + kNtxPage > image_.size()) fail("ponteiro de página fora do arquivo"_cp);
        if (depth > 32) fail("árvore profunda demais"_cp);
        // A page met twice means a cycle or a shared subtree; refusing it keeps the walk finite
        // and stops entries from being collected twice.
        if (!seen_.insert(page).second) fail("página referida duas vezes"_cp);
        ++tree_.pages;
    }

    // In order: child(i), key(i) for i < n, then the child in slot n.
    void walk(std::size_t page, int depth, bool root) {
        check_page(page, depth);
        const std::size_t n = u16(page);
        if (n > tree_.max_items) fail("página com chaves demais"_cp);
        // A thin page is only counted, not refused, and the root is exempt because a small index
        // may leave it with few keys or none.
        if (!root && n < half_) ++tree_.underfull_pages;
        const std::size_t item_size = tree_.info.key_length + 8;
        bool leaf = true;
        for (std::size_t i = 0; i <= n; ++i) {
            const std::size_t off = u16(page + 2 + 2 * i);
            // The item must start past the offset table, which has room for max_items + 1 slots
            // whatever n is, and end inside the page. With 10-byte keys and 50 items the range is
            // 104 to 1006.
            if (off < 2 + 2 * (tree_.max_items + 1) || off + item_size > kNtxPage) fail("item fora da página"_cp);
            const std::size_t child = u32(page + off);
            // Slot 0 decides the kind of page and the other slots, the keyless slot n included,
            // must agree: child pointers are all zero in a leaf and all nonzero in a branch.
            if (i == 0) leaf = child == 0;
            if (leaf != (child == 0)) fail("página mistura folhas e ramos"_cp);
            if (!leaf) walk(child, depth + 1, false);
            // The first leaf reached sets height_, and the comma expression yields false so that
            // it passes; each later leaf must lie at that same depth.
            if (leaf && (height_ == 0 ? (height_ = depth, false) : depth != height_)) fail("folhas em níveis diferentes"_cp);
            if (i == n) break;
            NtxEntry e{std::string(reinterpret_cast<const char*>(image_.data() + page + off + 8), tree_.info.key_length),
                       static_cast<std::uint32_t>(u32(page + off + 4))};
            if (e.recno == 0) fail("registro zero");
            tree_.entries.push_back(std::move(e));
        }
        tree_.height = height_;
    }

    std::span<const std::byte> image_;
    std::string_view file_;
    NtxTree tree_;
    std::size_t half_ = 0;
    int height_ = 0;
    std::set<std::size_t> seen_;
};

}  // namespace

NtxTree read_ntx(std::span<const std::byte> image, std::string_view file) { return Walker(image, file).run(); }

}  // namespace trq::platform
