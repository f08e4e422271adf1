#pragma once

namespace containers {

// How many controls a batch may show so that the batch and the repaint it causes stay within a
// frame. Showing a control among thousands of siblings costs Qt far more in the repaint than in
// the batch itself, and the cost per control changes as the listing goes on, so the count
// follows the measured frames towards a target well inside the frame: halved at most after a
// long one, doubled at most after a short one, and kept while a frame lies comfortably inside.
class ShownBatchPacing {
public:
    static constexpr int FirstCount = 16;
    static constexpr int MinCount = 4;
    static constexpr int MaxCount = 1024;
    static constexpr double FrameMs = 16;
    static constexpr double TargetMs = 10;

    int count() const { return m_count; }
    // frameMs: the last batch's work plus the time until the next batch began (the repaint).
    void frameTook(double frameMs)
    {
        // Between half the frame and a little over the target the count is kept: the frames
        // vary more than that from one batch to the next.
        if (frameMs >= FrameMs / 2 && frameMs <= TargetMs + 2) return;
        const double aimed = frameMs > 0 ? m_count * TargetMs / frameMs : 2.0 * m_count;
        int next = static_cast<int>(aimed);
        if (next < m_count / 2) next = m_count / 2;
        if (next > m_count * 2) next = m_count * 2;
        m_count = next < MinCount ? MinCount : next > MaxCount ? MaxCount : next;
    }

private:
    int m_count = FirstCount;
};

} // namespace containers
