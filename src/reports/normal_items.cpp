// The texts of a record block: each item at its columns. Right items stand at `N` + 32
// and end with "\par" at `N` + 72; `N` is 0 except after a factor printed in red, whose
// colour words take 10 bytes of the row, so the item after it lands 10 columns further
// in the file and in the same place on the page.
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/normal_block.h"
#include "shared/calendar.h"
#include "shared/text_conv.h"

namespace trq::reports {

using platform::picture_text;

std::string aligned_symbol(std::string_view symbol) {
    const std::string s = platform::trim(symbol);
    if (s.size() == 3) return " " + s;
    if (s.size() == 2) return "  " + s;
    return std::string(symbol);
}

std::string amount_text(double x) { return picture_text(x, "999,999,999,999.99"); }

BlockFlags BlockTerms::flags() const {
    return {coef, comp_kind == 'S', mora_kind == 'S' || mora_kind == 'E' || mora_kind == 'M' || mora_kind == 'G',
            fine_kind == 'S' || fine_kind == 'E', fees_kind == 'S'};
}

namespace {

constexpr std::string_view kNoDate = "--.--.----";
constexpr std::string_view kPar = R"(\par)";
constexpr std::string_view kWideCoefficient = "9999999.9999";

// Units of the update date's currency in one unit of the due date's (1 when either date
// has no currency).
double currency_ratio(std::string_view due, std::string_view updated) {
    const auto from = currency_on(due);
    const auto to = currency_on(updated);
    return from && to ? to->per_real / from->per_real : 1.0;
}

// A stored text as the report takes it: unchanged when it is plain ASCII, else escaped.
std::string safe(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || c == '\\' || c == '{' || c == '}') return rtf_text(text);
    }
    return std::string(text);
}

class Writer {
public:
    Writer(const BlockTerms& t, const BlockRecord& r)
        : t_(t), r_(r), f_(t.flags()), n4_(f_.count()), wide_coef_(coefficients_wide()) {}

    Block run() {
        head();
        const bool acc_comp = f_.comp && t_.tax_comp > 0.0;
        const bool acc_mora = moratory_start_shown();
        for (const auto& items : block_layout(f_, acc_comp, acc_mora)) {
            row();
            for (const Item it : items) item(it);
        }
        return std::move(block_);
    }

private:
    void row() { block_.rows.emplace_back(); }
    void put(int col, std::string text) { block_.rows.back().push_back({col, std::move(text)}); }

    [[nodiscard]] bool moratory_start_shown() const {
        const char k = t_.mora_kind;
        return ((k == 'S' || k == 'G') && t_.tax_mora > 0.0) || k == 'E' || k == 'M';
    }

    void head() {
        row();
        put(0, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
        const std::string hist = strip_accents(r_.historico);
        if (!platform::trim(hist).empty()) {
            row();
            std::string h = hist;
            if (h.size() < 9) h.append(9 - h.size(), '.');
            put(0, safe(h) + R"(: \par)");
        }
        row();
        put(0, "Num:");
        put(4, picture_text(r_.fls, "99999"));
        put(11, "Vencto:");
        put(20, safe(r_.dt_vencto));
        put(32, "Vlr. Corrigido:");
        put(47, safe(r_.simb_pg));
        put(51, amount_text(r_.vlr_corr));
        put(72, std::string(kPar));
    }

    void item(Item it) {
        switch (it) {
            case Item::Value:
                n_ = 0;
                put(0, "Vlr: " + safe(r_.simb_vc));
                put(12, amount_text(r_.vlr_vencto));
                break;
            case Item::Comp: charge("Vlr. Jrs. Comp:", r_.vlr_comp); break;
            case Item::Mora: charge("Vlr. Jrs. Mora:", r_.vlr_mora); break;
            case Item::Fine: fine(); break;
            case Item::Fees: fees(); break;
            case Item::SubTotal:
                if (block_.rows.back().empty()) n_ = 0;   // lowered onto a row of its own
                charge("Sub-total.....:", r_.subtotal);
                break;
            case Item::StartComp: start("Inicio Jrs. Comp.:", f_.comp && t_.tax_comp > 0.0, r_.ini_comp, false); break;
            case Item::StartMora: start("Inicio Jrs. Mora :", moratory_start_shown(), r_.ini_mora, f_.coef); break;
            case Item::Coef1: coefficient("1", r_.dt_vencto, r_.coef_vc); break;
            case Item::Coef2: coefficient("2", r_.dt_atualiz, r_.coef_pg); break;
            case Item::Factor: factor(); break;
            case Item::AccComp: accumulated("Jrs.Comp.Ac.(", r_.meses_comp, r_.jrs_comp, r_.vlr_comp, 4); break;
            case Item::AccMora: accumulated("Jrs.Mora Ac.(", r_.meses_mora, r_.jrs_mora, r_.vlr_mora, 3); break;
            case Item::Closing: put(0, std::string(kPar)); break;
        }
    }

    // A right item: its label, the currency and the amount, "\par" at the end.
    void charge(std::string_view label, double amount) {
        put(n_ + 32, std::string(label));
        put(n_ + 47, safe(r_.simb_pg));
        put(n_ + 51, amount_text(amount));
        put(n_ + 72, std::string(kPar));
    }

    void fine() {
        if (t_.fine_kind == 'E') {
            // The fine as a percentage of the original value, both in the currency of the
            // update date (the fine is stored in it, the value in the due date's).
            const double base = r_.vlr_vencto * currency_ratio(r_.dt_vencto, r_.dt_atualiz);
            const double pct = (r_.vlr_multa == 0.0 || base == 0.0) ? 0.0 : r_.vlr_multa * 100.0 / base;
            put(n_ + 32, "Multa");
            put(n_ + 39, picture_text(pct, "99.9999", false) + "%");
        } else {
            put(n_ + 32, "Multa.....");
            put(n_ + 43, picture_text(t_.fine_perc, "999") + "%");
        }
        put(n_ + 47, safe(r_.simb_pg));
        put(n_ + 51, amount_text(r_.vlr_multa));
        put(n_ + 72, std::string(kPar));
    }

    void fees() {
        // The escape of the accented letter takes 3 more bytes: the columns follow it.
        put(n_ + 32, R"(Honor\'e1rios)");
        put(n_ + 46, picture_text(t_.fees_perc, "999") + "%");
        put(n_ + 50, safe(r_.simb_pg));
        put(n_ + 54, amount_text(r_.vlr_hono));
        put(n_ + 72, std::string(kPar));
    }

    void start(std::string_view label, bool shown, const std::string& date, bool par) {
        n_ = 0;
        put(0, std::string(label));
        put(20, shown ? safe(date) : std::string(kNoDate));
        if (par) put(72, std::string(kPar));
    }

    void coefficient(std::string_view which, const std::string& date, double value) {
        n_ = 0;
        const std::string month = platform::substr1(date, 4, 7);
        const std::string label = t_.code == 'B' ? "Sal. Min. " : "Coef." + std::string(which) + " de ";
        put(0, label + safe(month) + ":");
        // The wider form a blank after the label: it ends at 30, short of the right items.
        put(wide_coef_ ? 19 : 18, picture_text(value, wide_coef_ ? kWideCoefficient : own_coefficient()));
    }

    [[nodiscard]] std::string_view own_coefficient() const {
        return t_.code == 'B' ? "99999999.99" : t_.code == 'A' ? "999.99999999" : "999999.9999";
    }
    // Both coefficients of a block take one form: the code's own, or, when either does not
    // fit it, seven integer places and four decimals (the indices of the table keep seven
    // integer places, and the coefficients before 08/1993 need them).
    [[nodiscard]] bool coefficients_wide() const {
        if (t_.code == 'B' || !f_.coef) return false;
        const auto fits = [this](double x) { return picture_text(x, own_coefficient()).find('*') == std::string::npos; };
        return !fits(r_.coef_vc) || !fits(r_.coef_pg);
    }

    void factor() {
        n_ = 0;
        const bool both = r_.coef_vc != 0.0 && r_.coef_pg != 0.0;
        const double x = both ? r_.coef_pg / r_.coef_vc : 0.0;
        if (t_.code == 'H') {
            put(0, "Conversor:");
            if (both) put(11, x < 1000.0 ? picture_text(x, "999.999999999999999") : "***.****************");
            return;
        }
        put(0, "Fator de atualiz.:");
        if (!both) return;
        if (x >= 1000.0) {
            put(18, "***.********");
            return;
        }
        const platform::Date due = platform::Date::parse(r_.dt_vencto);
        if (x < 1.0 && due > platform::Date::from_ymd(1996, 1, 1)) block_.deflation = true;
        if (x < 1.0 && due > platform::Date::from_ymd(1994, 7, 1)) {
            put(18, R"(\cf6)");
            n_ = 5;
            put(n_ + 18, picture_text(x, "999.99999999"));
            put(n_ + 30, R"(\cf1)");
            n_ = 10;
        } else {
            put(18, picture_text(x, "999.99999999"));
        }
    }

    // The accumulated rate (0 when its amount is 0). Without coefficients and with 3 items
    // (up to `no_par_upto`) a right item or a closing row ends its row instead of "\par".
    void accumulated(std::string_view label, int months, double rate, double amount, int no_par_upto) {
        n_ = 0;
        put(0, std::string(label));
        put(13, picture_text(months, "999"));
        put(16, "):");
        put(18, picture_text(amount == 0.0 ? 0.0 : rate, "99999.9999") + "%");
        const bool left_open = !f_.coef && n4_ >= 3 && n4_ <= no_par_upto;
        if (!left_open) put(72, std::string(kPar));
    }

    const BlockTerms& t_;
    const BlockRecord& r_;
    BlockFlags f_;
    int n4_;
    bool wide_coef_;
    int n_ = 0;
    Block block_;
};

}  // namespace

Block record_block(const BlockTerms& terms, const BlockRecord& r) { return Writer(terms, r).run(); }

}  // namespace trq::reports
