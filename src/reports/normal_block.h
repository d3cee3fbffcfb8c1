// The record block of the normal print: the record's data and coefficients in a left
// column, its charges and sub-total in a right column, laid out from five flags. The
// layout and the texts are computed here without touching the report, so the print only
// writes the rows it is given.
#pragma once

#include <string>
#include <vector>

namespace trq::reports {

/// The parts of a block. The right column holds the charges and the sub-total, the left
/// column the coefficients, the factor, the interest starts and the accumulated rates.
enum class Item {
    Value,       // "Vlr: " with the original value: the first body row, no item of its own
    Comp,        // compensatory interest (right)
    Mora,        // moratory interest (right)
    Fine,        // fine (right)
    Fees,        // fees (right)
    SubTotal,    // sub-total (right)
    StartComp,   // start of compensatory interest (left)
    StartMora,   // start of moratory interest (left)
    Coef1,       // coefficient at the due date (left)
    Coef2,       // coefficient at the update date (left)
    Factor,      // factor of correction (left)
    AccComp,     // accumulated compensatory interest (left)
    AccMora,     // accumulated moratory interest (left)
    Closing,     // "\par" alone at column 0: closes the row before it
};

/// Which parts a block shows.
struct BlockFlags {
    bool coef = false;   // the coefficients
    bool comp = false;   // compensatory interest due
    bool mora = false;   // moratory interest due (own rate, Selic, mixed, Gauss)
    bool fine = false;   // a fine due
    bool fees = false;   // fees due
    /// How many of the five hold (`CONT4`).
    [[nodiscard]] int count() const;
};

/// The rows of a block's body, from the "Vlr: " row on: each row lists the items written
/// on it, a left item first. The accumulated rates print only when `acc_comp_shown` /
/// `acc_mora_shown` (a rate above 0, or the Selic and mixed kinds): one that does not
/// print takes no row, and a right item after it stands on the row before.
[[nodiscard]] std::vector<std::vector<Item>> block_layout(const BlockFlags& f, bool acc_comp_shown,
                                                          bool acc_mora_shown);

/// A text at a column of a report row.
struct Segment {
    int col = 0;
    std::string text;
    friend bool operator==(const Segment&, const Segment&) = default;
};
using Row = std::vector<Segment>;

/// The worksheet's terms a block is printed by.
struct BlockTerms {
    char code = '0';          // index code `MINDC`
    bool coef = false;        // `COEF` "S"
    char comp_kind = 'N';     // `MDEV_COMP`
    double tax_comp = 0.0;    // `MTAX_COMP`
    char mora_kind = 'N';     // `MDEV_MORA`: S own rate, E Selic, M mixed, G Gauss
    double tax_mora = 0.0;    // `MTAX_MORA`
    char fine_kind = 'N';     // `MMULTA_DEVE`: S on the corrected value, E on the original
    double fine_perc = 0.0;   // `MMULTA_PERC`
    char fees_kind = 'N';     // `MHON_DEVE`
    double fees_perc = 0.0;   // `MHON_PERC`
    [[nodiscard]] BlockFlags flags() const;
};

/// One stored record as the block prints it. Texts are CP850; the currency symbols are
/// already right-aligned in 4 characters.
struct BlockRecord {
    int fls = 0;
    std::string historico;
    std::string dt_vencto, dt_atualiz, ini_comp, ini_mora;
    std::string simb_vc, simb_pg;
    double vlr_vencto = 0.0, coef_vc = 0.0, coef_pg = 0.0, vlr_corr = 0.0;
    int meses_comp = 0, meses_mora = 0;
    double jrs_comp = 0.0, vlr_comp = 0.0, jrs_mora = 0.0, vlr_mora = 0.0;
    double vlr_multa = 0.0, vlr_hono = 0.0;
    double subtotal = 0.0;    // corrected value plus the four charges
};

/// A whole block as written: its head rows ("\pard..." first, the history, "Num:") and
/// its body rows, each at the next printer row.
struct Block {
    std::vector<Row> rows;
    bool deflation = false;   // a factor below 1 for a due date after 01.01.1996
};
[[nodiscard]] Block record_block(const BlockTerms& terms, const BlockRecord& r);

/// Lines a block takes in the page count (`CONT5`): 3, and 2 for each of coefficients,
/// compensatory and moratory interest.
[[nodiscard]] int block_height(const BlockFlags& f);

/// A currency symbol right-aligned in 4 characters: a trimmed symbol of 3 characters gets
/// one blank before it, one of 2 characters two; any other stays as stored.
[[nodiscard]] std::string aligned_symbol(std::string_view symbol);

/// An amount in the 18-character field of the prints: decimal comma, thousands points.
[[nodiscard]] std::string amount_text(double x);

}  // namespace trq::reports
