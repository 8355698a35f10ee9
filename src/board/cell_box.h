// An inclusive range of inner rows and columns: the cells a level can ever use (its outline).
#pragma once

struct CellBox {
    int rowMin = 1, rowMax = 10, colMin = 1, colMax = 16;
    int rows() const { return rowMax - rowMin + 1; }
    int cols() const { return colMax - colMin + 1; }
    bool operator==(const CellBox&) const = default;
};
