#pragma once
// What the application frame asks of the renderer, which lives in a higher
// layer: the graphics engine registers itself here while it exists.

class QorFrameRenderer {
public:
    virtual ~QorFrameRenderer() = default;

    // Opens the frame's command buffer with the begin-scene command.
    virtual void beginFrame() = 0;
    // Records the frame's closing commands, up to the flip.
    virtual void endFrame() = 0;
    // Hands the frame's commands over and, as the settings ask, executes
    // them and waits for the execution.
    virtual void presentFrame() = 0;
    // Waits until the last handed-over buffer has executed.
    virtual void waitForExecution() = 0;

    // The registered renderer, or null.
    static QorFrameRenderer* getCurrent();
    static void setCurrent(QorFrameRenderer* renderer);

    // Records the frame's picture between the begin-scene command and the
    // closing commands; the window toolkit registers the drawing of its root
    // view here while it exists. Null when nothing draws.
    using DrawFn = void (*)();
    static DrawFn getViewDrawing();
    static void setViewDrawing(DrawFn draw);
};
