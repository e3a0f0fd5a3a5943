#pragma once
// What the layer's statement classes (RowReader, RowWriter) hold of a connection, declared
// for their headers; defined in connection.h, internal to the layer.

namespace dao::detail {
class Connection;
struct Statement;
} // namespace dao::detail
