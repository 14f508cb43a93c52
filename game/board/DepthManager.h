#pragma once

// The z orders tiles are drawn under: plain tiles, tiles of the traced chain and hinted tiles each
// cycle through a range of their own; the basket sprites have two fixed depths.
class DepthManager {
public:
    static constexpr int kBasketFront = 1300;
    static constexpr int kBasketBack = 10;

    int getNextDepthNormal() { return normal_.next(); }
    int getNextDepthHandling() { return handling_.next(); }
    int getNextDepthHint() { return hint_.next(); }
    int getDepthBasketFront() const { return kBasketFront; }
    int getDepthBasketBack() const { return kBasketBack; }

private:
    struct Counter {
        int start;
        int end;
        int current;
        // current + 1, or the start when that passes the end.
        int next() {
            current = current + 1 > end ? start : current + 1;
            return current;
        }
    };

    Counter normal_{100, 400, 100};
    Counter handling_{401, 800, 401};
    Counter hint_{1400, 1800, 1400};
};
