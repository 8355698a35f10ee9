// A rows x cols grid of ints, addressed grid[R][C], stored in one block for fast scans.
#pragma once

#include <vector>

// Keeps its cells row by row, with (r, c) at r * cols + c: in a 12 x 18 grid, (1, 2) is index 20.
// Access is unchecked, so coordinates must be known good or pass contains first. A default-built
// grid is 0 x 0 and has no cell to read.
class IntGrid {
  public:
    IntGrid() = default;
    IntGrid(int rows, int cols, int fill = -1) : rows_(rows), cols_(cols), cells_(rows * cols, fill) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    int* operator[](int r) { return cells_.data() + r * cols_; }
    const int* operator[](int r) const { return cells_.data() + r * cols_; }
    int at(int r, int c) const { return cells_[r * cols_ + c]; }
    void set(int r, int c, int v) { cells_[r * cols_ + c] = v; }
    void fill(int v) { cells_.assign(cells_.size(), v); }

    friend bool operator==(const IntGrid& a, const IntGrid& b) {
        return a.rows_ == b.rows_ && a.cols_ == b.cols_ && a.cells_ == b.cells_;
    }

  private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<int> cells_;
};
