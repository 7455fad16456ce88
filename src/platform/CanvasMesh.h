#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vertex2D.h"

namespace hoopfall::platform {

class Texture;

/// The triangles one graphic hands to its canvas, in the graphic's local space (design pixels,
/// y up), grouped in runs that share a texture. The canvas maps them to the screen and draws
/// them; the buffers are reused, so a warm mesh allocates nothing.
class CanvasMesh {
  public:
    /// Triangles from `firstIndex` on, drawn with `texture` (nullptr: plain colour).
    struct Batch {
        const Texture* texture = nullptr;
        int firstIndex = 0;
        int indexCount = 0;
    };

    /// An empty mesh with room for a typical graphic.
    CanvasMesh();

    /// Empties the mesh, keeping its memory.
    void Clear();
    /// Starts a run of triangles drawn with `texture`.
    void BeginBatch(const Texture* texture);
    /// Adds a vertex and returns its index.
    int AddVertex(Vector2 position, Color color, Vector2 uv);
    /// Adds a triangle of vertex indices to the current run.
    void AddTriangle(int a, int b, int c);
    /// Adds an axis-aligned quad; `uvMin` is the texture point at `rect`'s bottom left corner,
    /// `uvMax` the one at its top right. Returns the index of its top left vertex.
    int AddQuad(const Rect& rect, Color color, Vector2 uvMin, Vector2 uvMax);
    /// Asks the canvas to shift the whole mesh so that this vertex lands on a whole screen pixel
    /// (rasterized text stays sharp); -1, the default after Clear, leaves the mesh where it is.
    void SetSnapVertex(int index) { snapVertex_ = index; }
    int snapVertex() const { return snapVertex_; }

    /// The vertices; the canvas moves them to the screen in place.
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    std::vector<Vertex2D>& mutableVertices() { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    /// No triangles at all.
    bool empty() const { return indices_.empty(); }

  private:
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    int snapVertex_ = -1;
};

}  // namespace hoopfall::platform
