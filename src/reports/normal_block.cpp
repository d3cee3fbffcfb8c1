// The layout of a record block: eleven alternating steps, right column then left column,
// each taking the first item its flags allow that is not written yet.
#include "reports/normal_block.h"

#include <algorithm>

namespace trq::reports {

int BlockFlags::count() const { return coef + comp + mora + fine + fees; }

// A fine or fees add no lines: coefficients with a fine give 5, the same as coefficients alone.
int block_height(const BlockFlags& f) { return 3 + 2 * (f.coef + f.comp + f.mora); }

namespace {

// Builds the rows of one block and serves for one run, which moves rows_ out. Left items open new
// rows and right items join the last one, so the steps must keep their order; done_ lets a later
// step take what an earlier one passed over.
class Layout {
public:
    Layout(const BlockFlags& f, bool acc_comp, bool acc_mora)
        : f_(f), n_(f.count()), acc_comp_(acc_comp), acc_mora_(acc_mora) {
        rows_.push_back({Item::Value});
    }

    std::vector<std::vector<Item>> run() {
        step1(); step2(); step3(); step4(); step5(); step6(); step7(); step8(); step9(); step10();
        left(Item::AccComp);   // step 11: whatever of the accumulated rates is left
        left(Item::AccMora);
        return std::move(rows_);
    }

private:
    [[nodiscard]] bool todo(Item it) const { return std::find(done_.begin(), done_.end(), it) == done_.end(); }
    [[nodiscard]] bool all_charges() const { return f_.comp && f_.mora && f_.fine && f_.fees; }

    // A right item stands on the row of the left item before it; the sub-total goes one
    // row lower when only the fine and the fees are due.
    void right(Item it) {
        if (!todo(it)) return;
        done_.push_back(it);
        // Step 5 gets here with Fees already beside Factor. The rows become Value with Fine,
        // Factor with Fees, then SubTotal alone; Writer::item resets its column shift on finding
        // that row empty.
        if (it == Item::SubTotal && !f_.coef && !f_.comp && !f_.mora && f_.fine && f_.fees) rows_.push_back({});
        rows_.back().push_back(it);
    }
    // A left item starts a new row, unless it prints nothing.
    bool left(Item it) {
        if (!todo(it)) return false;
        // Marked even when it prints nothing, so that no later step takes it up again.
        done_.push_back(it);
        const bool shown = (it != Item::AccComp || acc_comp_) && (it != Item::AccMora || acc_mora_);
        if (shown) rows_.push_back({it});
        return true;
    }
    void closing(bool when) {
        // Needed where no right item will end the row. With coefficients, the charges and the
        // sub-total are n_ items and take the first n_ rows, Value's included. Coefficients with
        // compensatory interest give n_ = 2: the sub-total stands beside Coef1, and Coef2, Factor
        // and StartComp each get a closing row.
        if (when) rows_.push_back({Item::Closing});
    }
    // The first of the right items whose condition holds and that is not written yet.
    void first_right(std::initializer_list<std::pair<bool, Item>> choices) {
        for (const auto& [cond, it] : choices)
            if (cond && todo(it)) return right(it);
    }

    void step1() {
        if (f_.comp) right(Item::Comp);
        else if (f_.mora) right(Item::Mora);
        else if (f_.fine) right(Item::Fine);
        else if (f_.fees) right(Item::Fees);
        else right(Item::SubTotal);
    }
    void step2() {
        if (f_.coef) {
            left(Item::Coef1);
            closing(n_ == 1);
        } else {
            left(Item::Factor);
            closing(n_ == 0);
        }
    }
    void step3() {
        first_right({{f_.comp && f_.mora, Item::Mora}, {f_.fine, Item::Fine}, {f_.fees, Item::Fees},
                     {true, Item::SubTotal}});
    }
    void step4() {
        if (f_.coef) {
            left(Item::Coef2);
            closing(n_ == 1 || n_ == 2);
        } else if (f_.comp) {
            left(Item::StartComp);
            closing(n_ == 1);
        } else if (f_.mora) {
            left(Item::StartMora);
            closing(n_ == 1);
        }
    }
    void step5() {
        // Fine is still unwritten here only when both interests are due; otherwise step 1 or 3 has
        // placed it.
        first_right({{f_.comp && f_.mora && f_.fine, Item::Fine}, {f_.fees, Item::Fees}, {true, Item::SubTotal}});
    }
    void step6() {
        if (f_.coef) {
            left(Item::Factor);
            closing(n_ >= 1 && n_ <= 3);
        } else if (f_.comp && todo(Item::StartComp)) {
            left(Item::StartComp);
            closing(n_ == 2);
        } else if (f_.mora && todo(Item::StartMora)) {
            left(Item::StartMora);
            closing(n_ == 2);
        } else if (f_.comp && todo(Item::AccComp)) {
            left(Item::AccComp);
        } else if (f_.mora) {
            left(Item::AccMora);
        }
    }
    void step7() { first_right({{all_charges(), Item::Fees}, {true, Item::SubTotal}}); }
    void step8() {
        const bool three_alone = !f_.coef && n_ == 3;
        if (f_.comp && todo(Item::StartComp)) {
            left(Item::StartComp);
            // StartComp is left for this step only with coefficients. If all four charges are due,
            // step 9 puts the sub-total on this row and ends it, so no closing row follows.
            closing(!(f_.coef && all_charges()));
        } else if (f_.mora && todo(Item::StartMora)) {
            // Reached only with coefficients, where Writer::start ends this row itself.
            left(Item::StartMora);
        } else if (f_.comp && todo(Item::AccComp)) {
            left(Item::AccComp);
            closing(three_alone);
        } else if (f_.mora && todo(Item::AccMora)) {
            left(Item::AccMora);
            closing(three_alone);
        }
    }
    void step9() {
        if (all_charges()) right(Item::SubTotal);
    }
    void step10() {
        const bool three_alone = !f_.coef && n_ == 3;
        if (f_.comp && f_.mora && todo(Item::StartMora)) {
            left(Item::StartMora);
        } else if (f_.comp && todo(Item::AccComp)) {
            left(Item::AccComp);
            closing(three_alone);
        } else if (f_.mora && todo(Item::AccMora)) {
            left(Item::AccMora);
            closing(three_alone);
        }
    }

    BlockFlags f_;
    int n_;
    bool acc_comp_, acc_mora_;
    std::vector<std::vector<Item>> rows_;
    // Value and Closing are not entered here, so Closing can recur.
    std::vector<Item> done_;
};

}  // namespace

// Both shown flags must be false for an interest that is not due, as Writer::run passes them;
// otherwise step 11 would give its rate a row. With no flags set, the rows are Value with
// SubTotal, Factor, Closing.
std::vector<std::vector<Item>> block_layout(const BlockFlags& f, bool acc_comp_shown, bool acc_mora_shown) {
    return Layout(f, acc_comp_shown, acc_mora_shown).run();
}

}  // namespace trq::reports
