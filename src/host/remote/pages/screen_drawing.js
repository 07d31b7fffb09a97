/* screen_drawing.js */
